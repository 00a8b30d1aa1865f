/*
 * Gathers the machine's model, operating system and language from what Linux offers: sysfs, uname,
 * /etc/os-release and the locale variables. ReadDeviceFacts asks them in turn, and a source that
 * gives nothing leads to a fallback text or is left out instead of raising an error. Nothing is
 * cached, so a second call reads everything again.
 */
#include "platform/device/DeviceFacts.h"

#include <sys/utsname.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string_view>
#include <utility>

namespace mox::platform::device {

namespace {

// A file that cannot be opened gives an empty string, and so does a line of nothing but spaces;
// the caller then uses its fallback.
std::string FirstLine(const char* path) {
    std::ifstream file(path);
    std::string line;
    if (file) std::getline(file, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
        line.pop_back();
    return line;
}

std::string Distribution() {
    std::ifstream file("/etc/os-release");
    std::string line;
    while (std::getline(file, line)) {
        if (!line.starts_with("PRETTY_NAME=")) continue;
        // The prefix is 12 characters long: PRETTY_NAME="Debian GNU/Linux" leaves the quoted name,
        // and the quotes go next.
        std::string name = line.substr(12);
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
            name = name.substr(1, name.size() - 2);
        return name;
    }
    return {};
}

std::string LanguageName() {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 16> Names{{
        {"en", "English"},
        {"de", "German"},
        {"fr", "French"},
        {"es", "Spanish"},
        {"it", "Italian"},
        {"pt", "Portuguese"},
        {"nl", "Dutch"},
        {"pl", "Polish"},
        {"ru", "Russian"},
        {"uk", "Ukrainian"},
        {"tr", "Turkish"},
        {"sv", "Swedish"},
        {"ja", "Japanese"},
        {"ko", "Korean"},
        {"zh", "Chinese"},
        {"cs", "Czech"},
    }};
    // The first variable that is set and not empty decides, even when its language is not in the
    // table. "de_DE.UTF-8" matches on its first two letters and gives "German".
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        const std::string_view locale(value);
        if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return "English";
        for (const auto& [code, name] : Names)
            if (locale.substr(0, 2) == code) return std::string(name);
        return "Unknown";
    }
    return "Unknown";
}

} // namespace

DeviceFacts ReadDeviceFacts() {
    DeviceFacts facts;
    facts.Model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (facts.Model.empty()) facts.Model = "Linux PC";
    utsname system{};
    facts.OperatingSystem =
        uname(&system) == 0 ? std::string(system.sysname) + " " + system.release : "Linux";
    if (const auto distribution = Distribution(); !distribution.empty())
        facts.OperatingSystem += " (" + distribution + ")";
    facts.Language = LanguageName();
    return facts;
}

double CurrentUtcOffsetMilliseconds() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff counts seconds east of UTC, daylight saving included: two hours ahead is 7200,
    // which gives 7200000.
    return static_cast<double>(local.tm_gmtoff) * 1000.0;
}

} // namespace mox::platform::device
