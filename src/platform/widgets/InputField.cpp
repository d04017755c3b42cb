/*
 * Filters typed UTF-8 into a one-line value and tells listeners when it changes. Type and
 * Backspace build a new string and hand it to SetText, which stores it and notifies only on a
 * difference. EditKey notes a Return in submitting_ and reports that the edit should end; EndEdit
 * then uses up that flag, running onEndEdit before onSubmit. WidgetStep copies the state into the
 * child nodes.
 */
#include "platform/widgets/InputField.h"

#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/widgets/Text.h"

namespace hellhand::platform {

namespace {

// Length of the valid UTF-8 sequence starting at s[i], 0 if invalid.
size_t Utf8Len(std::string_view s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A stray
    // continuation byte such as 0x80 matches no pattern and gives 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return 0;
    return n;
}

size_t CodePoints(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c >> 6) != 0x2) ++n;
    return n;
}

bool Allowed(InputField::ContentType t, std::string_view ch, const std::string& current) {
    if (ch.size() == 1 && static_cast<unsigned char>(ch[0]) < 0x20)
        return false;  // control characters
    switch (t) {
        case InputField::ContentType::Standard:
            return true;
        case InputField::ContentType::IntegerNumber:
            // current is the text accepted so far, so a minus passes only in first place: "-5" is
            // kept whole, "5-" becomes "5".
            if (ch == "-") return current.empty();
            return ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9';
        case InputField::ContentType::Alphanumeric:
            return ch.size() == 1 &&
                   ((ch[0] >= '0' && ch[0] <= '9') || (ch[0] >= 'a' && ch[0] <= 'z') ||
                    (ch[0] >= 'A' && ch[0] <= 'Z'));
    }
    return false;
}

}  // namespace

void InputField::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    // Iterates over a copy, so a handler may add handlers without invalidating the loop.
    auto handlers = onValueChanged;
    for (auto& fn : handlers)
        if (fn) fn(text_);
}

void InputField::SetTextWithoutNotify(std::string text) {
    text_ = std::move(text);
}

void InputField::Focus() {
    if (focused_) return;
    focused_ = true;
    selected_ = selectAllOnFocus && !text_.empty();
    Engine::Get().SetTextFocus(this);
}

void InputField::EndEdit() {
    if (!focused_) return;
    focused_ = false;
    selected_ = false;
    // The flag is read and cleared before any handler runs, so a handler that focuses the field
    // again starts a fresh edit.
    const bool submit = submitting_;
    submitting_ = false;
    auto handlers = onEndEdit;
    for (auto& fn : handlers)
        if (fn) fn(text_);
    if (!submit) return;
    auto submitted = onSubmit;
    for (auto& fn : submitted)
        if (fn) fn(text_);
}

void InputField::Type(std::string_view utf8) {
    // Selected text is dropped whole and typing starts from an empty string; otherwise it appends.
    std::string next = selected_ ? std::string() : text_;
    selected_ = false;
    for (size_t i = 0; i < utf8.size();) {
        size_t n = Utf8Len(utf8, i);
        if (n == 0) {  // not UTF-8: skip the byte
            ++i;
            continue;
        }
        std::string_view ch = utf8.substr(i, n);
        i += n;
        if (!Allowed(contentType, ch, next)) continue;
        // Counts code points, not bytes. With a limit of 3 and "ab" present, typing "cde" gives
        // "abc" and one notification.
        if (characterLimit > 0 && CodePoints(next) >= static_cast<size_t>(characterLimit)) break;
        next.append(ch);
    }
    SetText(std::move(next));
}

void InputField::Backspace() {
    if (selected_) {
        selected_ = false;
        SetText("");
        return;
    }
    if (text_.empty()) return;
    std::string next = text_;
    // Steps back over continuation bytes to the lead byte, so a whole code point goes: in "aé" (3
    // bytes) i moves from 2 to 1 and "a" remains.
    size_t i = next.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(next[i]) >> 6) == 0x2) --i;
    next.erase(i);
    SetText(std::move(next));
}

bool InputField::EditKey(Key key) {
    if (key == Key::Return) submitting_ = true;
    if (key == Key::Return || key == Key::Escape || key == Key::Tab) return false;  // ends the edit
    if (key == Key::Backspace) Backspace();
    return true;  // typing never triggers shortcuts
}

void InputField::WidgetStep(float) {
    RefreshChildren(Engine::Get().UnscaledTime());
}

void InputField::RefreshChildren(float time) {
    Node& n = GetNode();
    if (Node* ph = n.FindChild("Placeholder")) ph->SetActive(text_.empty() && !focused_);
    if (Node* tn = n.FindChild("Text"))
        if (auto* t = tn->GetComponent<Text>()) {
            // A selected text shows no caret: the first letter replaces it.
            bool caret = focused_ && !selected_ && std::fmod(time, 1.0f) < 0.55f;
            // The caret is drawn as part of the shown string only, never stored in text_; in its
            // off phase a space takes its place.
            t->SetText(caret ? text_ + "|" : (focused_ ? text_ + " " : text_));
        }
}

}  // namespace hellhand::platform
