/*
 * Builds a full-screen ad out of UI elements and runs it until the player leaves it. Open creates
 * the root object, copies the spec, then calls Build and Refresh; after that Update counts m_left
 * down and Refresh turns it into the countdown text, the video's bar and the state of the close
 * button. Close and Skip both end in Finish, which m_done lets through once. Reaching zero does
 * not close the panel: it only unlocks the button and waits for a press. Callers set onClosed and
 * onClicked on the panel that Open returns.
 */
#include "platform/ads/AdPanel.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

// Above every canvas of the game's scenes.
constexpr int kAdSortingOrder = 1000;

// Equal anchors pin the element to one point of its parent. Anchors set apart stretch it along
// that axis, so {0, 0} to {1, 1} with size {0, 0} covers the parent.
GameObject& Element(Engine& engine, const std::string& name, Transform& parent, Vector2 anchorMin,
                    Vector2 anchorMax, Vector2 size, Vector2 position) {
    GameObject& object = engine.CreateObject(name, &parent);
    auto* rect = object.AddComponent<RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(position);
    return object;
}

// Decorations switch raycastTarget off through the returned image; the backdrop and the buttons
// leave it alone, since they have to receive presses.
Image& Fill(GameObject& object, Color color, const std::string& sprite = {}) {
    auto* image = object.AddComponent<Image>();
    image->color = color;
    image->sprite = sprite;
    return *image;
}

// The text takes no pointer events, so a press on a caption goes to the button or backdrop beneath
// it.
Text& Label(GameObject& object, const std::string& value, int size, Color color,
            bool bold = false) {
    auto* text = object.AddComponent<Text>();
    text->text = value;
    text->fontSize = size;
    text->color = color;
    text->bold = bold;
    text->raycastTarget = false;
    return *text;
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// The caption's Text comes back through `label`, so the caller can recolour it later, as Refresh
// does for the close button.
Button& PanelButton(Engine& engine, const std::string& name, Transform& parent, Vector2 anchor,
                    Vector2 size, Vector2 position, Color color, Text*& label,
                    const std::string& caption) {
    GameObject& object = Element(engine, name, parent, anchor, anchor, size, position);
    Fill(object, color, "panel").type = ImageType::Sliced;
    auto* button = object.AddComponent<Button>();
    GameObject& text = Element(engine, "Label", object.transform(), {0, 0}, {1, 1}, {0, 0}, {});
    label = &Label(text, caption, 26, Color::White(), true);
    return *button;
}

}  // namespace

AdPanel& AdPanel::Open(Engine& engine, const Spec& spec) {
    GameObject& root = engine.CreateObject("AdPanel");
    engine.DontDestroyOnLoad(root);
    // Without a layer of this name the root keeps the one it was created with.
    if (std::optional<int> ui = engine.layers().Find("UI"))
        root.SetLayer(*ui);
    auto* canvas = root.AddComponent<Canvas>();
    canvas->sortingOrder = kAdSortingOrder;
    auto* rect = root.AddComponent<RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    auto* panel = root.AddComponent<AdPanel>();
    // Set before Build, which chooses its elements by the spec's kind, and before Refresh, which
    // reads m_left.
    panel->m_spec = spec;
    panel->m_left = spec.seconds;
    panel->Build();
    // Needed for a panel of 0 seconds too: it can be closed at once, and Update never refreshes
    // it.
    panel->Refresh();
    return *panel;
}

void AdPanel::Build() {
    Engine& e = engine();
    Transform& root = transform();
    const AdPoster& p = m_spec.poster;
    // The backdrop takes every pointer event, so nothing under the ad is pressed.
    GameObject& backdrop = Element(e, "Poster", root, {0, 0}, {1, 1}, {0, 0}, {});
    Fill(backdrop, p.background);
    backdrop.AddComponent<Button>()->onClick.AddListener([this] { ClickPoster(); }, this);

    // The poster: bands of the accent colour, a large icon, the title and its line.
    Fill(Element(e, "Glow", root, {0.5f, 0.66f}, {0.5f, 0.66f}, {330, 330}, {}),
         Mix(p.background, p.accent, 0.25f), "circle")
        .raycastTarget = false;
    Fill(Element(e, "Icon", root, {0.5f, 0.66f}, {0.5f, 0.66f}, {220, 220}, {}), p.accent, p.icon)
        .raycastTarget = false;
    Fill(Element(e, "Band", root, {0, 0.30f}, {1, 0.30f}, {0, 140}, {}),
         Mix(p.background, p.accent, 0.35f))
        .raycastTarget = false;
    // The offset of 75 is half the band's 140 plus half the stripe's 10, which puts the stripe
    // along the band's edge.
    Fill(Element(e, "Stripe", root, {0, 0.30f}, {1, 0.30f}, {0, 10}, {0, 75}), p.accent)
        .raycastTarget = false;
    Label(Element(e, "Title", root, {0.5f, 0.30f}, {0.5f, 0.30f}, {1100, 110}, {0, 10}), p.title,
          84, Color::White(), true);
    Label(Element(e, "Tagline", root, {0.5f, 0.30f}, {0.5f, 0.30f}, {1100, 50}, {0, -45}),
          p.tagline, 30, Mix(Color::White(), p.accent, 0.4f));
    Label(Element(e, "Call", root, {0.5f, 0}, {0.5f, 0}, {800, 44}, {0, 90}),
          "TAP TO SEE IT IN THE STORE", 26, p.accent, true);

    // The frame of the ad: who serves it, its countdown, its buttons.
    Fill(Element(e, "Badge", root, {0, 1}, {0, 1}, {70, 36}, {55, -38}), p.accent, "panel")
        .raycastTarget = false;
    Label(Element(e, "BadgeLabel", root, {0, 1}, {0, 1}, {70, 36}, {55, -38}), "AD", 22,
          p.background, true);
    Label(Element(e, "Source", root, {0, 1}, {0, 1}, {400, 36}, {300, -38}), m_spec.source, 20,
          Mix(p.background, Color::White(), 0.6f))
        .alignment = TextAnchor::MiddleLeft;
    m_countdown = &Label(Element(e, "Countdown", root, {1, 1}, {1, 1}, {420, 40}, {-380, -38}), "",
                         24, Color::White());
    m_countdown->alignment = TextAnchor::MiddleRight;

    Text* label = nullptr;
    Button& close = PanelButton(e, "CloseButton", root, {1, 1}, {130, 56}, {-80, -40},
                                {0, 0, 0, 0.6f}, label, "CLOSE");
    close.onClick.AddListener([this] { Close(); }, this);
    m_close = &close;
    m_closeLabel = label;

    // For an interstitial m_progress stays empty, which is why Refresh tests it.
    if (m_spec.kind == Kind::RewardedVideo) {
        Fill(Element(e, "Track", root, {0, 0}, {1, 0}, {0, 12}, {0, 30}), {0, 0, 0, 0.5f})
            .raycastTarget = false;
        Image& bar = Fill(Element(e, "Progress", root, {0, 0}, {1, 0}, {0, 12}, {0, 30}), p.accent);
        bar.type = ImageType::Filled;
        bar.fillAmount = 0;
        bar.raycastTarget = false;
        m_progress = &bar;
        Text* skipLabel = nullptr;
        Button& skip = PanelButton(e, "SkipButton", root, {0, 0}, {150, 56}, {100, 80},
                                   {0, 0, 0, 0.6f}, skipLabel, "SKIP");
        skip.onClick.AddListener([this] { Skip(); }, this);
    }
}

void AdPanel::Refresh() {
    // Rounded up, so the text never reads 0 while the button is still locked: 4.2 seconds left
    // shows 5, and 0.1 shows 1.
    const int seconds = static_cast<int>(std::ceil(std::max(0.0f, m_left)));
    const bool video = m_spec.kind == Kind::RewardedVideo;
    if (m_countdown) {
        if (CanClose())
            m_countdown->text = video ? "Reward earned" : "";
        else
            m_countdown->text =
                (video ? "Reward in " : "Close in ") + std::to_string(seconds) + " s";
    }
    // The share already played: with 6 of 15 seconds left the bar stands at 1 - 0.4 = 0.6. The
    // test on seconds avoids a division by zero, and the cap covers a last frame that takes m_left
    // below zero.
    if (m_progress && m_spec.seconds > 0)
        m_progress->fillAmount = std::min(1.0f, 1.0f - m_left / m_spec.seconds);
    if (m_close)
        m_close->interactable = CanClose();
    if (m_closeLabel)
        m_closeLabel->color = CanClose() ? Color::White() : Color{1, 1, 1, 0.35f};
}

void AdPanel::Update() {
    // The frame that crosses zero still refreshes, which unlocks the button; later frames leave
    // the panel as it is.
    if (m_left > 0) {
        m_left -= engine().time().unscaledDeltaTime;
        Refresh();
    }
}

// Checked here as well as through the button's interactable flag, because code can call Close
// directly.
void AdPanel::Close() {
    if (CanClose())
        Finish(true);
}

// A skip pressed after the countdown has run still counts as watched to the end.
void AdPanel::Skip() {
    Finish(CanClose());
}

void AdPanel::ClickPoster() {
    if (!m_done && onClicked)
        onClicked();
}

void AdPanel::Finish(bool watchedToEnd) {
    if (m_done)
        return;
    // Set before anything else, so a second press or a call made from the callback returns at the
    // test above.
    m_done = true;
    // Gone at once for the services (the object goes at the end of the frame): the callback
    // below may show the next ad.
    gameObject().SetActive(false);
    engine().Destroy(&gameObject());
    // Last: the callback may open the next panel or load a scene.
    if (auto closed = std::move(onClosed))
        closed(watchedToEnd);
}

}  // namespace platform
