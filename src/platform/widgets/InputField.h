#pragma once
// A one-line text field. A press focuses it (the backend then starts text
// input: the on-screen keyboard on phones); typed text is appended,
// Backspace deletes, Return ends editing. Child "Text" (a Text) shows the
// value, child "Placeholder" shows while it is empty.
#include <functional>
#include <string>
#include <vector>

#include "platform/widgets/Selectable.h"

namespace hellhand::platform {

class InputField : public Selectable {
  public:
    enum class ContentType { Standard, IntegerNumber, Alphanumeric };

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);  // notifies onValueChanged when it differs
    void SetTextWithoutNotify(std::string text);
    int characterLimit = 0;  // 0: none (counted in code points)
    ContentType contentType = ContentType::Standard;
    std::vector<std::function<void(const std::string&)>> onValueChanged;
    std::vector<std::function<void(const std::string&)>> onEndEdit;
    // Return ended the edit (after onEndEdit): the field's main action, as a
    // form's Return would press it.
    std::vector<std::function<void(const std::string&)>> onSubmit;
    InputField& OnSubmit(std::function<void(const std::string&)> fn) {
        onSubmit.push_back(std::move(fn));
        return *this;
    }
    // The text stands selected when the field takes the focus: the first
    // letter typed (or Backspace) replaces it, a default that is kept as it is
    // needs no deleting.
    bool selectAllOnFocus = false;
    bool AllSelected() const { return selected_; }
    InputField& OnValueChanged(std::function<void(const std::string&)> fn) {
        onValueChanged.push_back(std::move(fn));
        return *this;
    }
    InputField& OnEndEdit(std::function<void(const std::string&)> fn) {
        onEndEdit.push_back(std::move(fn));
        return *this;
    }

    bool IsFocused() const { return focused_; }
    void Focus();
    void EndEdit();  // loses focus, notifies onEndEdit
    // Engine: a typed UTF-8 text / a key while focused.
    void Type(std::string_view utf8);
    void Backspace();
    // Engine: keeps the "Text"/"Placeholder" children in step.
    void RefreshChildren(float time);

    void Activate() override {
        if (interactable) Focus();
    }
    void WidgetStep(float) override;
    bool Editing() const override { return focused_; }
    void TextTyped(std::string_view utf8) override { Type(utf8); }
    bool EditKey(Key key) override;
    void StopEditing() override { EndEdit(); }

  private:
    std::string text_;
    bool focused_ = false;
    bool selected_ = false;
    bool submitting_ = false;
};

}  // namespace hellhand::platform
