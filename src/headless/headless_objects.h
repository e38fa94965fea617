// Font and picture objects, clipboard, settings store and property bag held in memory.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "forms/form_bag.h"
#include "headless/headless_export.h"
#include "platform/clipboard.h"
#include "platform/object.h"
#include "platform/property_bag.h"
#include "platform/settings_store.h"
#include "platform/shell.h"

namespace vornel {

class VORNEL_HEADLESS_EXPORT HeadlessFont final : public Font {
public:
    HeadlessFont(Text name, double size, bool bold = false, bool italic = false)
        : m_name(std::move(name)), m_size(size), m_bold(bold), m_italic(italic) {}
    [[nodiscard]] Text GetName() const override { return m_name; }
    [[nodiscard]] double GetSize() const override { return m_size; }
    [[nodiscard]] bool IsBold() const override { return m_bold; }
    [[nodiscard]] bool IsItalic() const override { return m_italic; }

private:
    Text m_name;
    double m_size;
    bool m_bold;
    bool m_italic;
};

class VORNEL_HEADLESS_EXPORT HeadlessPicture final : public Picture {
public:
    explicit HeadlessPicture(Text name) : m_name(std::move(name)) {}
    [[nodiscard]] Text GetName() const override { return m_name; }

private:
    Text m_name;
};

// Makes the fonts and pictures of a form file being read.
class VORNEL_HEADLESS_EXPORT HeadlessObjectMaker final : public forms::ObjectMaker {
public:
    [[nodiscard]] std::shared_ptr<Font> MakeFont(Text name, double size, bool bold,
                                                 bool italic) const override {
        return std::make_shared<HeadlessFont>(std::move(name), size, bold, italic);
    }
    [[nodiscard]] std::shared_ptr<Picture> MakePicture(Text name) const override {
        return std::make_shared<HeadlessPicture>(std::move(name));
    }
};

class VORNEL_HEADLESS_EXPORT HeadlessClipboard final : public Clipboard {
public:
    [[nodiscard]] std::optional<Text> GetText() const override { return m_text; }
    void SetText(TextView text) override { m_text = Text(text); }
    // Leaves the clipboard without text.
    void Clear() { m_text.reset(); }

private:
    std::optional<Text> m_text;
};

class VORNEL_HEADLESS_EXPORT HeadlessSettingsStore final : public SettingsStore {
public:
    [[nodiscard]] std::optional<Text> Read(TextView appName, TextView section,
                                           TextView key) const override;
    [[nodiscard]] bool HasSection(TextView appName, TextView section) const override;
    void Put(TextView appName, TextView section, TextView key, TextView value);
    void Clear() { m_entries.clear(); }

private:
    using Key = std::tuple<Text, Text, Text>;
    using KeyView = std::tuple<TextView, TextView, TextView>;
    // Application, section and key compare exactly; an entry is found by views of them.
    struct KeyLess {
        using is_transparent = void;
        static KeyView View(const Key& key) {
            return {std::get<0>(key), std::get<1>(key), std::get<2>(key)};
        }
        static const KeyView& View(const KeyView& key) { return key; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return View(a) < View(b);
        }
    };
    std::map<Key, Text, KeyLess> m_entries;
};

// The desktop's link handler: remembers every URL it is given, and takes it while a program for
// links is registered (from the start).
class VORNEL_HEADLESS_EXPORT HeadlessShell final : public Shell {
public:
    [[nodiscard]] bool OpenUrl(std::string_view url) override {
        m_opened.emplace_back(url);
        return m_hasProgram;
    }
    // Whether a program takes links from now on; without one OpenUrl returns false.
    void SetHasProgram(bool hasProgram) { m_hasProgram = hasProgram; }
    [[nodiscard]] const std::vector<std::string>& GetOpened() const { return m_opened; }

private:
    bool m_hasProgram = true;
    std::vector<std::string> m_opened;
};

// The bag of a headless control is the one a form file keeps.
using forms::EqualsBagDefault;
using HeadlessPropertyBag = forms::FormBag;

}  // namespace vornel
