/*
 * Vets an address by its text alone, then hands it to SDL, or logs it and still reports success
 * when no desktop video driver runs.
 */
#include "engine/app/WebBrowser.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>

#include "runtime/Log.h"

namespace Engine {

bool IsWebAddress(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("https://"))
        rest = url.substr(8);
    else if (url.starts_with("http://"))
        rest = url.substr(7);
    else
        return false;
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    if (host.empty() || host.starts_with(':')) return false;
    // Without the cast, UTF-8 bytes would be negative where char is signed, and so be refused as
    // control characters.
    return std::ranges::none_of(url, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
}

bool SystemWebBrowser::OpenUrl(std::string_view url) {
    const std::string address(url);
    if (!IsWebAddress(url)) {
        Runtime::Log::Warning("Refused to open \"" + address + "\": only http and https addresses open");
        return false;
    }
    // Null until SDL's video system is initialised, which counts as no desktop.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view video = driver ? driver : "";
    if (video.empty() || video == "offscreen" || video == "dummy") {
        Runtime::Log::Message(std::string(WouldOpen) + address);
        return true;
    }
    if (SDL_OpenURL(address.c_str()) != 0) {
        Runtime::Log::Warning("Could not open " + address + ": " + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace Engine
