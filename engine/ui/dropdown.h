#pragma once

#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/component.h"
#include "engine/events/event.h"
#include "engine/ui/event_handlers.h"

namespace engine {

class Image;
class Text;

// A choice among a list of entries. Its value is the index of the chosen entry. A tap on it
// opens a list of the entries over everything (with a catcher behind it that closes the
// list on a tap elsewhere); tapping an entry chooses it and closes the list.
// onValueChanged is raised only when the value really changes; values outside the entries
// are clamped to them (0 when there are none).
class Dropdown : public Component, public IPointerClickHandler {
    VS_CLASS(Dropdown)

public:
    struct OptionData {
        std::string text;
        SpritePtr image;
    };

    Event<int> onValueChanged;

    const std::vector<OptionData>& options() const { return options_; }
    // Replaces the entries; the value is clamped to them without notice.
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);
    // No entries; the value becomes 0 without notice.
    void ClearOptions();

    int value() const { return value_; }
    void SetValue(int value);
    void SetValueWithoutNotify(int value);

    // Shows the chosen entry's text and picture in the caption.
    void RefreshShownValue();
    Text* captionText() const;
    void SetCaptionText(Text* text);
    Image* captionImage() const;
    void SetCaptionImage(Image* image);

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool IsInteractable() const;

    // The list of entries.
    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    // Height of one entry of the list, in canvas units.
    float itemHeight() const { return itemHeight_; }
    void SetItemHeight(float height) { itemHeight_ = height > 1.f ? height : 1.f; }

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnDisable() override { Hide(); }
    void OnDestroy() override { Hide(); }

private:
    int Clamped(int value) const;
    void Choose(int index);

    std::vector<OptionData> options_;
    int value_ = 0;
    bool interactable_ = true;
    float itemHeight_ = 80.f;
    Ref<Text> captionText_;
    Ref<Image> captionImage_;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

}  // namespace engine
