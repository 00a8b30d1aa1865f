#include "ui/framework/localization/Localization.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

#include "runtime/Log.h"

namespace Game::UI {

namespace {

std::string_view MapPathOf(ILocalization::LocalizationType type) {
    return type == ILocalization::LocalizationType::Dealer ? Localization::DealerMapPath
                                                           : Localization::SpinnerMapPath;
}

std::optional<std::int32_t> ParseId(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

void Warn(std::string_view path, int line, std::string_view problem) {
    Runtime::Log::Warning("Localization: " + std::string(path) + ":" + std::to_string(line) + ": " +
                          std::string(problem));
}

} // namespace

std::string_view Localization::LanguageNameOf(std::string_view locale) {
    struct Language {
        std::string_view Code;
        std::string_view Name;
    };
    static constexpr Language languages[] = {
        {"ar", "Arabic"},     {"cs", "Czech"},    {"da", "Danish"},    {"de", "German"},
        {"el", "Greek"},      {"en", "English"},  {"es", "Spanish"},   {"fi", "Finnish"},
        {"fr", "French"},     {"he", "Hebrew"},   {"hi", "Hindi"},     {"hu", "Hungarian"},
        {"id", "Indonesian"}, {"it", "Italian"},  {"ja", "Japanese"},  {"ko", "Korean"},
        {"nb", "Norwegian"},  {"nl", "Dutch"},    {"no", "Norwegian"}, {"pl", "Polish"},
        {"pt", "Portuguese"}, {"ro", "Romanian"}, {"ru", "Russian"},   {"sv", "Swedish"},
        {"th", "Thai"},       {"tr", "Turkish"},  {"uk", "Ukrainian"}, {"vi", "Vietnamese"},
        {"zh", "Chinese"},
    };
    // The language is what comes before the territory, the encoding and the modifier.
    const std::string_view code = locale.substr(0, locale.find_first_of("_-.@"));
    std::string lower;
    for (const char c : code)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    for (const Language& language : languages)
        if (language.Code == lower) return language.Name;
    return "Unknown";
}

Localization::Localization(const ITextResources& resources, std::string systemLanguage)
    : _resources(resources), _systemLanguage(std::move(systemLanguage)) {}

std::string Localization::LoadFile(std::string_view path) const {
    if (std::optional<std::string> text = _resources.LoadText(path)) return std::move(*text);
    Runtime::Log::Error("File wasn't found " + std::string(path));
    return {};
}

std::vector<Localization::Row> Localization::Parse(std::string_view text) {
    std::string normal;
    normal.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            normal.push_back('\n');
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            normal.push_back(text[i]);
        }
    }

    std::vector<Row> rows;
    char separator = ',';
    std::string_view rest = normal;
    for (int line = 1;; ++line) {
        const std::size_t end = rest.find('\n');
        const std::string_view row = rest.substr(0, end);
        if (line == 1 && row.find('|') != std::string_view::npos) separator = '|';
        if (!row.empty()) {
            Row parsed{.Line = line, .Fields = {}};
            std::size_t start = 0;
            for (;;) {
                const std::size_t cut = row.find(separator, start);
                parsed.Fields.emplace_back(row.substr(start, cut - start));
                if (cut == std::string_view::npos) break;
                start = cut + 1;
            }
            rows.push_back(std::move(parsed));
        }
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return rows;
}

void Localization::Initialize(LocalizationType type) {
    const std::string_view mapPath = MapPathOf(type);
    std::map<std::string, LanguageParameters, std::less<>> languages;
    for (const Row& row : Parse(LoadFile(mapPath))) {
        if (row.Fields.size() < 3) {
            Warn(mapPath, row.Line, "a language needs a name, a file and an id; row skipped");
            continue;
        }
        const std::optional<std::int32_t> id = ParseId(row.Fields[2]);
        if (!id) {
            Warn(mapPath, row.Line, "the id \"" + row.Fields[2] + "\" is not a whole number; row skipped");
            continue;
        }
        if (!languages.emplace(row.Fields[0], LanguageParameters{.Path = row.Fields[1], .LanguageId = *id})
                 .second)
            Warn(mapPath, row.Line, row.Fields[0] + " is listed again; the first entry stands");
    }

    _translationStrings.clear();
    const auto device = languages.find(_systemLanguage);
    _languageId = device != languages.end() ? device->second.LanguageId : 0;
    const auto chosen = device != languages.end() ? device : languages.find(DefaultLanguage);
    if (chosen == languages.end()) {
        Runtime::Log::Error("Localization: " + std::string(mapPath) + " lists neither " + _systemLanguage +
                            " nor " + std::string(DefaultLanguage) + "; texts show their keys");
        return;
    }

    const std::string& path = chosen->second.Path;
    for (const Row& row : Parse(LoadFile(path))) {
        if (row.Fields.size() < 2) {
            Warn(path, row.Line, "the key \"" + row.Fields[0] + "\" has no text; row skipped");
            continue;
        }
        if (!_translationStrings.emplace(row.Fields[0], row.Fields[1]).second)
            Runtime::Log::Warning("Localization error: Key " + row.Fields[0] +
                                  " is present more than once in " + path);
    }
}

std::string Localization::GetValue(std::string_view key) const {
    if (key.empty()) return {};
    const auto found = _translationStrings.find(key);
    return found != _translationStrings.end() ? found->second : std::string(key);
}

std::string FillPlaceholders(std::string format, std::span<const std::string_view> arguments) {
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string placeholder = "{" + std::to_string(index) + "}";
        const std::string_view value = arguments[index];
        // Searching on after the value put in: a value that holds "{0}" is not filled again.
        for (std::size_t at = format.find(placeholder); at != std::string::npos;
             at = format.find(placeholder, at + value.size()))
            format.replace(at, placeholder.size(), value);
    }
    return format;
}

std::string Translate(const ILocalization* localization, std::string_view key,
                      std::initializer_list<std::string_view> arguments) {
    return FillPlaceholders(localization ? localization->GetValue(key) : std::string(key),
                            std::span<const std::string_view>(arguments.begin(), arguments.size()));
}

std::string LocalizedText(const ILocalization& localization, std::string_view key,
                          const TextOptions& options) {
    std::string text = localization.GetValue(key);
    if (options.MultiString) {
        std::vector<std::string> values;
        values.reserve(options.MultiKeys.size());
        for (const TextOptions::MultiKey& entry : options.MultiKeys)
            values.push_back(entry.Translate ? localization.GetValue(entry.Key) : entry.Key);
        const std::vector<std::string_view> views(values.begin(), values.end());
        text = FillPlaceholders(options.MultiStringFormat, views);
    }
    if (text.empty()) return text;
    const auto convert = [&text](int (*change)(int)) {
        std::ranges::transform(text, text.begin(), [change](char c) {
            return static_cast<char>(change(static_cast<unsigned char>(c)));
        });
    };
    if (options.Lowercased)
        convert(&tolower);
    else if (options.Uppercased)
        convert(&toupper);
    if (!options.Append.empty()) text += options.Append;
    if (!options.Prepend.empty()) text.insert(0, options.Prepend);
    return text;
}

} // namespace Game::UI
