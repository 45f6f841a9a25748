/*
 * Holds the options and the chosen index, mirrors the choice in the caption widgets, and builds
 * the open list anew on each Show. Show creates a blocker covering the root canvas and a list
 * parented to the dropdown. A click on a row goes through Choose, which closes the list and sets
 * the value; a click on the blocker only closes it.
 */
#include "engine/ui/dropdown.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_frame.h"

namespace engine {
namespace {

// The list and its catcher are stacked above every ordinary canvas.
constexpr int kBlockerOrder = 29999;
// One above the blocker, so rows are hit before it.
constexpr int kListOrder = 30000;

// Without the sorting override the order would be ignored and the object drawn among its siblings.
void MakeSortingRoot(GameObject& object, int order) {
    Canvas* canvas = object.AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(order);
    object.AddComponent<GraphicRaycaster>();
}

}  // namespace

// With 3 options, 5 becomes 2 and -1 becomes 0. An empty list also gives 0, so callers must check
// for emptiness before indexing.
int Dropdown::Clamped(int v) const {
    if (options_.empty()) return 0;
    return Mathf::Clamp(v, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::SetOptions(std::vector<OptionData> options) {
    options_ = std::move(options);
    // A shorter list can move the value without raising onValueChanged: value 4 with 2 new options
    // becomes 1.
    value_ = Clamped(value_);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options_.push_back({t, nullptr});
    // Appending leaves the index valid, but the first option added to an empty list has to appear
    // in the caption.
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::SetValue(int v) {
    const int clamped = Clamped(v);
    // Compared after clamping: with 3 options and value 2, SetValue(9) raises nothing.
    if (clamped == value_) return;
    value_ = clamped;
    RefreshShownValue();
    // Raised last, so listeners see the new value and caption.
    onValueChanged.Raise(clamped);
}

void Dropdown::SetValueWithoutNotify(int v) {
    value_ = Clamped(v);
    RefreshShownValue();
}

Text* Dropdown::captionText() const { return captionText_.Get(); }
void Dropdown::SetCaptionText(Text* text) {
    captionText_ = text;
    RefreshShownValue();
}
Image* Dropdown::captionImage() const { return captionImage_.Get(); }
void Dropdown::SetCaptionImage(Image* image) {
    captionImage_ = image;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // Null stands for an empty list: the caption text is cleared and the caption image disabled.
    const OptionData* shown = options_.empty() ? nullptr : &options_[static_cast<std::size_t>(Clamped(value_))];
    if (Text* t = captionText_.Get()) t->SetText(shown ? shown->text : std::string());
    if (Image* i = captionImage_.Get()) {
        i->SetSprite(shown ? shown->image : nullptr);
        i->SetEnabled(shown && shown->image);
    }
}

bool Dropdown::IsInteractable() const { return interactable_ && EffectiveGroupState(gameObject()).interactable; }

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    // Refusing to open twice keeps list_ and blocker_ pointing at the only open pair.
    if (IsExpanded() || !IsActiveAndEnabled() || !IsInteractable() || options_.empty()) return;
    Canvas* root = RootCanvasOf(gameObject());
    if (!root) return;
    Engine& engine = gameObject().engine();

    GameObject* blocker = CreateUiObject(engine, "Blocker", &root->gameObject());
    blocker->GetComponent<RectTransform>()->StretchToParent();
    MakeSortingRoot(*blocker, kBlockerOrder);
    // Fully transparent, but it gives the blocker a graphic that taps can land on.
    blocker->AddComponent<Image>()->SetColor(Color::Clear());
    Button* catcher = blocker->AddComponent<Button>();
    catcher->SetTransition(Button::Transition::None);
    catcher->onClick.AddListener(this, &Dropdown::Hide);
    blocker_ = blocker;

    const float h = itemHeight_;
    GameObject* list = CreateUiObject(engine, "Dropdown List", &gameObject());
    RectTransform* listRect = list->GetComponent<RectTransform>();
    // Anchored to the dropdown's bottom edge with the pivot at the list's top, so the list hangs
    // below at the same width. Four options of height 40 make it 160 high.
    listRect->SetAnchors({0.f, 0.f}, {1.f, 0.f});
    listRect->SetPivot({0.5f, 1.f});
    listRect->SetAnchoredPosition(Vector2::Zero());
    listRect->SetSizeDelta({0.f, h * static_cast<float>(options_.size())});
    MakeSortingRoot(*list, kListOrder);
    list->AddComponent<Image>();
    list_ = list;

    for (std::size_t i = 0; i < options_.size(); ++i) {
        const int index = static_cast<int>(i);
        GameObject* item = CreateUiObject(engine, "Item " + std::to_string(i) + ": " + options_[i].text, list);
        RectTransform* r = item->GetComponent<RectTransform>();
        r->SetAnchors({0.f, 1.f}, {1.f, 1.f});
        r->SetPivot({0.5f, 1.f});
        // Rows stack down from the list's top edge: at height 40, row 2 sits at -80.
        r->SetAnchoredPosition({0.f, -h * static_cast<float>(i)});
        r->SetSizeDelta({0.f, h});
        Image* background = item->AddComponent<Image>();
        if (index == value_) background->SetColor(Color{0.85f, 0.85f, 0.85f, 1.f});
        Button* button = item->AddComponent<Button>();
        // The row's index is bound to the listener, so all rows share Choose.
        button->onClick.AddPersistentListener(this, &Dropdown::Choose, index);

        GameObject* label = CreateUiObject(engine, "Item Label", item);
        label->GetComponent<RectTransform>()->StretchToParent();
        Text* text = label->AddComponent<Text>();
        text->SetText(options_[i].text);
        text->SetAlignment(TextAnchor::MiddleCenter);
        // The font follows the row height, truncated to a whole number: 40 gives 16.
        text->SetFontSize(static_cast<int>(h * 0.4f));
        // Taps pass through the label to the row's background.
        text->SetRaycastTarget(false);
    }
}

// Can be called with nothing open: both lookups give null and only the resets run.
void Dropdown::Hide() {
    Engine& engine = gameObject().engine();
    if (GameObject* list = list_.Get()) engine.Destroy(list);
    if (GameObject* blocker = blocker_.Get()) engine.Destroy(blocker);
    list_.Reset();
    blocker_.Reset();
}

void Dropdown::Choose(int index) {
    // Closing comes first, so an onValueChanged listener that calls Show again does not have its
    // new list destroyed. Choosing the current option just closes the list.
    Hide();
    SetValue(index);
}

}  // namespace engine
