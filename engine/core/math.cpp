#include "engine/core/math.h"

#include <algorithm>
#include <climits>

namespace engine {
namespace {

constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

// Rotation work is done in double: float inputs, float results, no lost digits in between.
struct DQuat {
    double x, y, z, w;
};

DQuat ToDouble(Quaternion q) { return {q.x, q.y, q.z, q.w}; }

Quaternion ToFloat(const DQuat& q) {
    return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z), static_cast<float>(q.w)};
}

// Unit length, or identity when there is no usable direction (zero, NaN, inf).
DQuat NormalizedOrIdentity(const DQuat& q) {
    const double n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (!(n > 1e-30) || !std::isfinite(n)) return {0.0, 0.0, 0.0, 1.0};
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

// Degrees wrapped into [0, 360) as float; non-finite input gives 0.
float Wrap360(double degrees) {
    if (!std::isfinite(degrees)) return 0.f;
    double r = std::fmod(degrees, 360.0);
    if (r < 0.0) r += 360.0;
    float f = static_cast<float>(r);
    if (f >= 360.f) f = 0.f;  // rounding of values just below 360
    return f + 0.f;           // no -0
}

// Magnitude in double so that huge components neither overflow nor lose the direction.
double Length(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }

// Every float fits a double exactly, and an in-range double converts to int without UB.
int SaturatingToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace

namespace Mathf {

float Repeat(float t, float length) {
    if (!(length > 0.f) || !std::isfinite(length) || !std::isfinite(t)) return 0.f;
    const double r = static_cast<double>(t) - std::floor(static_cast<double>(t) / length) * length;
    const float f = static_cast<float>(r);
    return f >= length ? 0.f : Clamp(f, 0.f, length);
}

float PingPong(float t, float length) {
    const float r = Repeat(t, length * 2.f);
    return length - std::fabs(r - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.f);
    if (delta > 180.f) delta -= 360.f;
    return delta;
}

int ClampToInt(float value) { return SaturatingToInt(static_cast<double>(value)); }
int RoundToInt(float value) { return SaturatingToInt(std::nearbyint(static_cast<double>(value))); }
int FloorToInt(float value) { return SaturatingToInt(std::floor(static_cast<double>(value))); }
int CeilToInt(float value) { return SaturatingToInt(std::ceil(static_cast<double>(value))); }

}  // namespace Mathf

float Vector2::Magnitude() const { return static_cast<float>(Length(x, y, 0.0)); }

Vector2 Vector2::Normalized() const {
    const double m = Length(x, y, 0.0);
    if (!(m > 1e-5) || !std::isfinite(m)) return Zero();
    return {static_cast<float>(x / m), static_cast<float>(y / m)};
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 d = target - current;
    const float dist = d.Magnitude();
    if (dist <= maxDistanceDelta || dist == 0.f) return target;
    return current + d / dist * maxDistanceDelta;
}

float Vector3::Magnitude() const { return static_cast<float>(Length(x, y, z)); }

Vector3 Vector3::Normalized() const {
    const double m = Length(x, y, z);
    if (!(m > 1e-5) || !std::isfinite(m)) return Zero();
    return {static_cast<float>(x / m), static_cast<float>(y / m), static_cast<float>(z / m)};
}

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 d = target - current;
    const float dist = d.Magnitude();
    if (dist <= maxDistanceDelta || dist == 0.f) return target;
    return current + d / dist * maxDistanceDelta;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Zero() || b == Zero()) return 0.f;
    // atan2 of |cross| and dot stays accurate for tiny and near-180 angles, unlike acos.
    const Vector3 c = Cross(a, b);
    const double angle = std::atan2(Length(c.x, c.y, c.z), static_cast<double>(Dot(a, b)));
    return static_cast<float>(angle * kRad2Deg);
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    const double limit = std::max(0.0, static_cast<double>(maxLength));  // NaN or negative: 0
    const double m = Length(v.x, v.y, v.z);
    if (!(m > limit)) return v;
    const double s = limit / m;
    return {static_cast<float>(v.x * s), static_cast<float>(v.y * s), static_cast<float>(v.z * s)};
}

Quaternion Quaternion::Euler(Vector3 degrees) {
    const double hx = degrees.x * kDeg2Rad * 0.5, hy = degrees.y * kDeg2Rad * 0.5, hz = degrees.z * kDeg2Rad * 0.5;
    const double sx = std::sin(hx), cx = std::cos(hx);
    const double sy = std::sin(hy), cy = std::cos(hy);
    const double sz = std::sin(hz), cz = std::cos(hz);
    // Expanded product Y * X * Z of the three axis rotations.
    return ToFloat({sx * cy * cz + cx * sy * sz,
                    cx * sy * cz - sx * cy * sz,
                    cx * cy * sz - sx * sy * cz,
                    cx * cy * cz + sx * sy * sz});
}

Vector3 Quaternion::EulerAngles() const {
    const DQuat q = NormalizedOrIdentity(ToDouble(*this));
    // x from its sine and cosine (both matrix terms) so it stays exact near +-90.
    const double sinX = 2.0 * (q.w * q.x - q.y * q.z);
    const double cosX = std::hypot(2.0 * (q.x * q.z + q.w * q.y), 1.0 - 2.0 * (q.x * q.x + q.y * q.y));
    const double ex = std::atan2(sinX, cosX);
    // With q = Y * X * Z expanded, (y+z, w-x) and (y-z, w+x) are the sine and cosine of half
    // the sum and half the difference of the y and z angles, each scaled by a factor that is
    // zero only at one pole. At that pole the other pair alone decides, and z is set to 0.
    const double sumY = q.y + q.z, sumX = q.w - q.x;
    const double difY = q.y - q.z, difX = q.w + q.x;
    constexpr double kPole = 1e-6;  // above float rounding noise
    const bool sumKnown = std::hypot(sumY, sumX) > kPole;
    const bool difKnown = std::hypot(difY, difX) > kPole;
    double halfSum = std::atan2(sumY, sumX);
    double halfDif = std::atan2(difY, difX);
    if (!sumKnown) halfSum = halfDif;
    if (!difKnown) halfDif = halfSum;
    const double ey = halfSum + halfDif;
    const double ez = halfSum - halfDif;
    return {Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), Wrap360(ez * kRad2Deg)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    if (n == Vector3::Zero()) return Identity();
    const double h = degrees * kDeg2Rad * 0.5;
    const double s = std::sin(h);
    return ToFloat({n.x * s, n.y * s, n.z * s, std::cos(h)});
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    // Fallbacks for an up along forward: pitch straight up/down keeping right as right.
    const Vector3 hints[] = {up, Vector3::Dot(f, up) > 0.f ? Vector3::Back() : Vector3::Forward(), Vector3::Up()};
    Vector3 r;
    for (const Vector3& hint : hints) {
        r = Vector3::Cross(hint, f).Normalized();
        if (!(r == Vector3::Zero())) break;
    }
    const Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns right, up, forward, turned into a quaternion.
    const double m00 = r.x, m01 = u.x, m02 = f.x;
    const double m10 = r.y, m11 = u.y, m12 = f.y;
    const double m20 = r.z, m21 = u.z, m22 = f.z;
    const double trace = m00 + m11 + m22;
    DQuat q;
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s};
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        q = {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        q = {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
    }
    return ToFloat(NormalizedOrIdentity(q));
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const double n = static_cast<double>(q.x) * q.x + static_cast<double>(q.y) * q.y +
                     static_cast<double>(q.z) * q.z + static_cast<double>(q.w) * q.w;
    if (!(n > 0.0) || !std::isfinite(n)) return Identity();
    return ToFloat({-q.x / n, -q.y / n, -q.z / n, q.w / n});
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const DQuat p = NormalizedOrIdentity(ToDouble(a));
    const DQuat q = NormalizedOrIdentity(ToDouble(b));
    // Relative rotation conj(p) * q; its half angle from atan2 is accurate at every size.
    const double rw = p.w * q.w + p.x * q.x + p.y * q.y + p.z * q.z;
    const double rx = p.w * q.x - p.x * q.w - p.y * q.z + p.z * q.y;
    const double ry = p.w * q.y + p.x * q.z - p.y * q.w - p.z * q.x;
    const double rz = p.w * q.z - p.x * q.y + p.y * q.x - p.z * q.w;
    const double angle = 2.0 * std::atan2(Length(rx, ry, rz), std::fabs(rw));
    return static_cast<float>(angle * kRad2Deg);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    const double s = Mathf::Clamp01(t);
    const DQuat p = NormalizedOrIdentity(ToDouble(a));
    DQuat q = NormalizedOrIdentity(ToDouble(b));
    double d = p.x * q.x + p.y * q.y + p.z * q.z + p.w * q.w;
    if (d < 0.0) {  // q and -q are the same rotation; take the shorter way round
        q = {-q.x, -q.y, -q.z, -q.w};
        d = -d;
    }
    double wp, wq;
    if (d > 0.9995) {  // nearly equal: straight blend avoids dividing by a tiny sine
        wp = 1.0 - s;
        wq = s;
    } else {
        const double theta = std::acos(std::min(d, 1.0));
        const double sinTheta = std::sin(theta);
        wp = std::sin((1.0 - s) * theta) / sinTheta;
        wq = std::sin(s * theta) / sinTheta;
    }
    return ToFloat(NormalizedOrIdentity(
        {wp * p.x + wq * q.x, wp * p.y + wq * q.y, wp * p.z + wq * q.z, wp * p.w + wq * q.w}));
}

Quaternion Quaternion::Normalized() const { return ToFloat(NormalizedOrIdentity(ToDouble(*this))); }

}  // namespace engine
