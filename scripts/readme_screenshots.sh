#!/usr/bin/env bash
# Plays the route through the game headless and writes the README's pictures of it:
# docs/screenshots/NAME.png at a quarter of the frame's size (270 x 480).
# Usage: scripts/readme_screenshots.sh   (builds build/release's vehicle-sim first)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/scripts/run.sh" --version >/dev/null
exe="$ROOT/build/release/app/vehicle-sim"
out="$ROOT/docs/screenshots"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

cat >"$work/route.script" <<EOF
permission camera grant
until ad
ad close
until screen LanguageSelectView
screenshot $work/language.png
tap LanguageSelectView/NextButton
until screen IntroView
tap IntroView/StartButton
until hidden IntroView
wait 1
screenshot $work/home.png
tap HomeScreen/BikeButton
until screen BikeSelectScreen
wait 1
screenshot $work/bike_shop.png
tap Content/Bike0/BuyButton
tap Content/Bike0/PlayButton
until screen BikeSimGameplayScreen
tap Bike/Controls/StartButton
press Bike/Handlebar/Throttle
wait 3
screenshot $work/ride.png
release Bike/Handlebar/Throttle
tap BikeSimGameplayScreen/TopPanel/BackButton
frames 3
ad close
until screen BikeSelectScreen
tap BikeSelectScreen/BackButton
until screen HomeScreen
tap HomeScreen/SoundButton
until screen PlaySoundCategorySelectScreen
wait 1
screenshot $work/sound_board.png
tap PlaySoundCategorySelectScreen/Categories/Content/Drift/MoreButton
until screen PlaySoundBikeSelectView
tap PlaySoundBikeSelectView/Sounds/Content/Row1/PlayButton
until screen PlaySoundGameplayView
tap PlaySoundGameplayView/PlayButton
wait 1
screenshot $work/sound_player.png
tap PlaySoundGameplayView/BackButton
frames 3
until screen PlaySoundBikeSelectView
tap PlaySoundBikeSelectView/BackButton
until screen PlaySoundCategorySelectScreen
tap PlaySoundCategorySelectScreen/BackButton
until screen HomeScreen
tap RateUsScreen/Panel/Stars/Star2
until hidden RateUsScreen
tap HomeScreen/CarButton
until screen CarSelectScreen
wait 1
screenshot $work/car_list.png
tap CarSelectScreen/PlayButton
until screen CustomCarScreen
wait 2
screenshot $work/garage.png
tap CustomCarScreen/PlayButton
until screen CarSimGameplayScreen
tap CarSimGameplayScreen/Key
press CarSimGameplayScreen/Accelerator
wait 2
screenshot $work/car_dashboard.png
quit
EOF
"$exe" --headless --data-dir "$work/data" --script "$work/route.script" >/dev/null 2>"$work/err.txt" || {
  cat "$work/err.txt" >&2
  exit 1
}

# A quarter of the size, each pixel the mean of a 4 x 4 block (Python's standard library).
python3 - "$work" "$out" <<'PY'
import os, struct, sys, zlib

def read(path):
    data = open(path, "rb").read()
    pos, idat, w, h = 8, b"", 0, 0
    while pos < len(data):
        n = struct.unpack(">I", data[pos:pos + 4])[0]
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour == 2, "RGB pictures only"
        elif kind == b"IDAT":
            idat += body
    raw, stride, rows, prev, i = zlib.decompress(idat), w * 3, [], bytearray(w * 3), 0
    for _ in range(h):
        f, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - 3] if x >= 3 else 0
            b = prev[x]
            c = prev[x - 3] if x >= 3 else 0
            if f == 1: line[x] = (line[x] + a) & 255
            elif f == 2: line[x] = (line[x] + b) & 255
            elif f == 3: line[x] = (line[x] + ((a + b) >> 1)) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return w, h, rows

def write(path, w, h, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    open(path, "wb").write(png + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))

work, out = sys.argv[1], sys.argv[2]
for name in sorted(os.listdir(work)):
    if not name.endswith(".png"):
        continue
    w, h, rows = read(os.path.join(work, name))
    sw, sh = w // 4, h // 4
    small = []
    for y in range(sh):
        line = bytearray(sw * 3)
        block = rows[y * 4:y * 4 + 4]
        for x in range(sw):
            for c in range(3):
                line[x * 3 + c] = sum(r[(x * 4 + dx) * 3 + c] for r in block for dx in range(4)) // 16
        small.append(line)
    write(os.path.join(out, name), sw, sh, small)
    print(os.path.join(out, name))
PY
