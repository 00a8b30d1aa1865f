#pragma once
/// Translates the texts that scenes and templates name by key. A language map names one text file
/// per language; the localizer reads the file of the device's language (English when the map does
/// not list it) and answers lookups, the key itself standing in for any text it lacks. It reads
/// once per Initialize; there is no switching at run time. Main thread only.
///
/// Both kinds of file are rows of fields: "\r\n" and "\r" count as "\n", the separator of a whole
/// file is "|" when its first row holds one, else ",", empty fields count, and nothing is quoted,
/// so a text cannot hold its file's separator. A map row is: language name, file path, decimal id.
/// A language row is: key, text; further fields are ignored. Empty rows are skipped. Rows that make
/// no sense (too few fields, a bad id, a language or key given twice) are skipped with a warning
/// that names the file and the line, and the first entry stands.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/framework/localization/ITextResources.h"

namespace Game::UI {

class ILocalization {
public:
    /// Which language map to read.
    enum class LocalizationType : std::uint8_t {
        Spinner = 0,
        Dealer = 1,
    };

    virtual ~ILocalization() = default;
    /// Reads the map of `type` and the chosen language's file, replacing every text.
    virtual void Initialize(LocalizationType type) = 0;
    /// The translation of `key`; the empty text for an empty key; the key itself when it has none.
    [[nodiscard]] virtual std::string GetValue(std::string_view key) const = 0;
};

class Localization final : public ILocalization {
public:
    static constexpr std::string_view DefaultLanguage = "English";
    static constexpr std::string_view SpinnerMapPath = "Localization/LanguagePathMapSpinner";
    static constexpr std::string_view DealerMapPath = "Localization/LanguagePathMapDealer";

    struct LanguageParameters {
        std::string Path;
        std::int32_t LanguageId = 0;
    };

    /// `systemLanguage` is the device's language by its English name ("English", "German").
    Localization(const ITextResources& resources, std::string systemLanguage);

    /// The English name of the language of a locale as the system gives it ("de_DE.UTF-8",
    /// "pt-BR", "fr"); "Unknown" for a language the game does not name, and for "C" and "POSIX".
    [[nodiscard]] static std::string_view LanguageNameOf(std::string_view locale);

    void Initialize(LocalizationType type) override;
    [[nodiscard]] std::string GetValue(std::string_view key) const override;

    /// The map's id of the device language; 0 when the map does not list it.
    [[nodiscard]] std::int32_t LanguageId() const noexcept { return _languageId; }
    [[nodiscard]] const std::string& SystemLanguage() const noexcept { return _systemLanguage; }
    [[nodiscard]] std::size_t Count() const noexcept { return _translationStrings.size(); }

    /// The resource at `path`; the empty text, and an error in the log, when there is none.
    [[nodiscard]] std::string LoadFile(std::string_view path) const;

    /// The rows of a file and their fields, with the 1-based line each came from; empty rows
    /// are left out.
    struct Row {
        int Line = 0;
        std::vector<std::string> Fields;
    };
    [[nodiscard]] static std::vector<Row> Parse(std::string_view text);

private:
    const ITextResources& _resources;
    std::string _systemLanguage;
    std::map<std::string, std::string, std::less<>> _translationStrings;
    std::int32_t _languageId = 0;
};

/// How a label shows a translated key: case, a text before and after, or a format whose
/// placeholders {0}, {1}, ... take further keys, translated or as they are.
struct TextOptions {
    struct MultiKey {
        std::string Key;
        bool Translate = false;
    };

    bool Uppercased = false;
    bool Lowercased = false; // wins over Uppercased
    std::string Append;
    std::string Prepend;
    bool MultiString = false;
    std::string MultiStringFormat;
    std::vector<MultiKey> MultiKeys;
};

/// `format` with each "{i}" replaced by the i-th of `arguments`; a placeholder past the last
/// argument stays as it is.
[[nodiscard]] std::string FillPlaceholders(std::string format, std::span<const std::string_view> arguments);

/// The translation of `key` (the key itself without a localization), filled in order.
[[nodiscard]] std::string Translate(const ILocalization* localization, std::string_view key,
                                    std::initializer_list<std::string_view> arguments = {});

/// The text a localized label shows for `key` with `options`. Case changes touch ASCII letters only.
[[nodiscard]] std::string LocalizedText(const ILocalization& localization, std::string_view key,
                                        const TextOptions& options);

} // namespace Game::UI
