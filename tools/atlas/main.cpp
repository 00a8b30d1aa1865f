// varnox-atlas --name NAME --out DIR [--manifest atlas.yaml] [--scales 1,2] SVG...
//
// Rasterises every SVG at each scale (rsvg-convert's zoom), packs the pictures of one scale into
// one page (stb_rect_pack; the page of least area that holds them, up to 4096 a side), and
// writes DIR/NAME@<scale>x.png and DIR/NAME@<scale>x.txt. Each sprite's pixels are repeated one
// pixel out into its padding, so filtering at an edge does not pull in a neighbour.
//
// The manifest gives a sprite (by file stem) its pivot, 0..1 from the bottom left, its 9-slice
// borders in SVG pixels (left, bottom, right, top), and a zoom for art the scene stretches well
// past its SVG pixels (drawn at `zoom` page pixels per SVG pixel at 1x; it measures the same):
//     sprites:
//       button_gold: {pivot: [0.5, 0.5], border: [24, 24, 24, 24]}
//       leg: {pivot: [0.5, 0.9]}
//       far_hills: {pivot: [0.5, 0], zoom: 2}
// Art drawn larger or smaller than its own pixels (a scenery strip stretched over the battlefield)
// says how many output pixels one of its 1x pixels covers in the 1024 x 576 reference window,
// where it is drawn at its largest; the game takes the 2x page only once that gets too coarse:
//     onscreen: 0.576
// Such art seldom needs twice its pixels even on the largest screens, and its pages are the
// biggest: `high` draws the @2x page at less than twice the size (the sprites say their own
// pixels per unit, so they measure the same):
//     high: 1.5
// The index holds the on-screen figure (when given) and one line per sprite:
//     onscreen F
//     sprite NAME X Y W H PIVOT_X PIVOT_Y BORDER_L BORDER_B BORDER_R BORDER_T PIXELS_PER_SVG_PIXEL
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <yaml-cpp/yaml.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_rect_pack.h>

namespace fs = std::filesystem;

namespace {

struct Picture {
    std::string Name;
    fs::path Source;
    int Width = 0, Height = 0;
    std::vector<unsigned char> Pixels; // RGBA
    float PivotX = 0.5f, PivotY = 0.5f;
    float Border[4] = {0, 0, 0, 0};
    float Zoom = 1; // page pixels per SVG pixel at 1x
};

constexpr int Padding = 2;

std::string Quote(const fs::path& path) {
    std::string out = "'";
    for (char c : path.string())
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

bool Rasterise(Picture& picture, int scale, float pageScale, const fs::path& temp) {
    const fs::path png = temp / (picture.Name + "@" + std::to_string(scale) + ".png");
    char zoom[32];
    std::snprintf(zoom, sizeof zoom, "%.4f", static_cast<double>(picture.Zoom * pageScale));
    const std::string command = std::string("rsvg-convert --zoom=") + zoom + " --format=png -o " +
                                Quote(png) + " " + Quote(picture.Source);
    if (std::system(command.c_str()) != 0) {
        std::cerr << picture.Source.string() << ": rsvg-convert failed\n";
        return false;
    }
    int channels = 0;
    unsigned char* data = stbi_load(png.string().c_str(), &picture.Width, &picture.Height, &channels, 4);
    if (!data) {
        std::cerr << png.string() << ": cannot read the rasterised picture\n";
        return false;
    }
    picture.Pixels.assign(data, data + static_cast<std::size_t>(picture.Width) * picture.Height * 4);
    stbi_image_free(data);
    return true;
}

/// Packs into the page of least area that holds every picture, at most 4096 on a side: each
/// width from the widest picture up to 4096 in steps of PageStep is packed with room to spare,
/// and the page is cut down to the rows used. Of equal areas the squarer wins. A page is held in
/// memory whole while its atlas is loaded, so its empty part costs as much as its pictures: the
/// sides are not rounded up to powers of two.
constexpr int PageStep = 16, MaxPage = 4096;

int RoundUp(int value, int step) { return (value + step - 1) / step * step; }

bool Pack(std::vector<Picture>& pictures, std::vector<stbrp_rect>& rects, int& width, int& height) {
    int widest = 1;
    for (const Picture& picture : pictures)
        widest = std::max(widest, picture.Width + Padding * 2);
    long best = 0;
    std::vector<stbrp_rect> trial;
    for (int w = RoundUp(widest, PageStep); w <= MaxPage; w += PageStep) {
        trial.assign(pictures.size(), {});
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            trial[i].id = static_cast<int>(i);
            trial[i].w = pictures[i].Width + Padding * 2;
            trial[i].h = pictures[i].Height + Padding * 2;
        }
        std::vector<stbrp_node> nodes(static_cast<std::size_t>(w));
        stbrp_context context;
        stbrp_init_target(&context, w, MaxPage, nodes.data(), static_cast<int>(nodes.size()));
        if (!stbrp_pack_rects(&context, trial.data(), static_cast<int>(trial.size()))) continue;
        int used = 1;
        for (const stbrp_rect& rect : trial)
            used = std::max(used, rect.y + rect.h);
        const int h = RoundUp(used, PageStep);
        const long area = long{w} * h;
        if (best == 0 || area < best || (area == best && std::abs(w - h) < std::abs(width - height))) {
            best = area;
            width = w;
            height = h;
            rects = trial;
        }
    }
    return best > 0;
}

bool WritePage(const std::string& name, int scale, float pageScale, std::vector<Picture>& pictures,
               const fs::path& out, float onScreen) {
    std::vector<stbrp_rect> rects;
    int width = 0, height = 0;
    if (!Pack(pictures, rects, width, height)) {
        std::cerr << name << ": the sprites do not fit a 4096 page at " << scale << "x\n";
        return false;
    }
    std::vector<unsigned char> page(static_cast<std::size_t>(width) * height * 4, 0);
    std::string index = "# " + name + " at " + std::to_string(scale) + "x, written by varnox-atlas\n";
    if (onScreen > 0) {
        char line[64];
        std::snprintf(line, sizeof line, "onscreen %.4f\n", onScreen);
        index += line;
    }
    for (const stbrp_rect& rect : rects) {
        const Picture& p = pictures[static_cast<std::size_t>(rect.id)];
        const int x0 = rect.x + Padding, y0 = rect.y + Padding;
        // Copy with the edge pixels repeated into the padding.
        for (int y = -Padding; y < p.Height + Padding; ++y)
            for (int x = -Padding; x < p.Width + Padding; ++x) {
                const int sx = std::clamp(x, 0, p.Width - 1), sy = std::clamp(y, 0, p.Height - 1);
                const unsigned char* from = &p.Pixels[(static_cast<std::size_t>(sy) * p.Width + sx) * 4];
                unsigned char* to = &page[(static_cast<std::size_t>(y0 + y) * width + (x0 + x)) * 4];
                std::copy(from, from + 4, to);
            }
        char line[512];
        std::snprintf(line, sizeof line, "sprite %s %d %d %d %d %.4f %.4f %.2f %.2f %.2f %.2f %.4f\n",
                      p.Name.c_str(), x0, y0, p.Width, p.Height, p.PivotX, p.PivotY, p.Border[0], p.Border[1],
                      p.Border[2], p.Border[3], static_cast<double>(p.Zoom * pageScale));
        index += line;
    }
    const std::string stem = name + "@" + std::to_string(scale) + "x";
    const fs::path png = out / (stem + ".png"), txt = out / (stem + ".txt");
    const fs::path pngTemp = out / (stem + ".png.part"), txtTemp = out / (stem + ".txt.part");
    if (!stbi_write_png(pngTemp.string().c_str(), width, height, 4, page.data(), width * 4)) {
        std::cerr << png.string() << ": cannot write\n";
        return false;
    }
    std::ofstream(txtTemp) << index;
    // Replace whole files only, so an interrupted build never leaves a page without its index.
    fs::rename(pngTemp, png);
    fs::rename(txtTemp, txt);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::string name;
    fs::path out, manifest;
    std::vector<int> scales{1, 2};
    std::vector<fs::path> sources;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << arg << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--name")
            name = next();
        else if (arg == "--out")
            out = next();
        else if (arg == "--manifest")
            manifest = next();
        else if (arg == "--scales") {
            scales.clear();
            for (const std::string value = next(); const auto& part : {value})
                for (std::size_t start = 0; start < part.size();) {
                    const auto comma = part.find(',', start);
                    scales.push_back(std::stoi(part.substr(start, comma - start)));
                    start = comma == std::string::npos ? part.size() : comma + 1;
                }
        } else if (arg == "--help") {
            std::cout << "varnox-atlas --name NAME --out DIR [--manifest atlas.yaml] [--scales 1,2] SVG...\n";
            return 0;
        } else
            sources.emplace_back(arg);
    }
    if (name.empty() || out.empty() || sources.empty()) {
        std::cerr << "usage: varnox-atlas --name NAME --out DIR [--manifest atlas.yaml] SVG...\n";
        return 2;
    }
    std::sort(sources.begin(), sources.end()); // the same page whatever order the build lists them in

    YAML::Node sprites;
    float onScreen = 0; // not given: the screens' own size
    float high = 2;     // the real scale of the @2x page
    if (!manifest.empty() && fs::exists(manifest)) {
        try {
            const YAML::Node document = YAML::LoadFile(manifest.string());
            if (const YAML::Node listed = document["sprites"]; listed && listed.IsMap()) sprites = listed;
            if (const YAML::Node given = document["high"]) {
                high = given.as<float>();
                if (!(high > 1 && high <= 2)) {
                    std::cerr << manifest.string() << ":" << given.Mark().line + 1
                              << ": high is the 2x page's scale, above 1 and at most 2\n";
                    return 1;
                }
            }
            if (const YAML::Node given = document["onscreen"]) {
                onScreen = given.as<float>();
                if (!(onScreen > 0)) {
                    std::cerr << manifest.string() << ":" << given.Mark().line + 1
                              << ": onscreen is a number of pixels above 0\n";
                    return 1;
                }
            }
        } catch (const YAML::Exception& error) {
            std::cerr << manifest.string() << ":" << error.mark.line + 1 << ": " << error.msg << "\n";
            return 1;
        }
    }
    std::vector<Picture> base;
    for (const fs::path& source : sources) {
        Picture picture;
        picture.Name = source.stem().string();
        picture.Source = source;
        if (sprites && sprites[picture.Name]) {
            const YAML::Node entry = sprites[picture.Name];
            try {
                if (entry["pivot"]) {
                    picture.PivotX = entry["pivot"][0].as<float>();
                    picture.PivotY = entry["pivot"][1].as<float>();
                }
                if (entry["border"])
                    for (int k = 0; k < 4; ++k)
                        picture.Border[k] = entry["border"][k].as<float>();
                if (entry["zoom"]) picture.Zoom = entry["zoom"].as<float>();
            } catch (const YAML::Exception& error) {
                std::cerr << manifest.string() << ":" << error.mark.line + 1 << ": " << picture.Name
                          << ": pivot is [x, y], border is [left, bottom, right, top], zoom is a number\n";
                return 1;
            }
            if (!(picture.Zoom >= 0.125f && picture.Zoom <= 8)) {
                std::cerr << manifest.string() << ":" << entry.Mark().line + 1 << ": " << picture.Name
                          << ": zoom is from 0.125 to 8\n";
                return 1;
            }
        }
        base.push_back(std::move(picture));
    }
    if (sprites)
        for (const auto& entry : sprites) {
            const std::string stem = entry.first.as<std::string>();
            if (std::none_of(base.begin(), base.end(), [&](const Picture& p) { return p.Name == stem; })) {
                std::cerr << manifest.string() << ":" << entry.first.Mark().line + 1 << ": no SVG called "
                          << stem << "\n";
                return 1;
            }
        }

    fs::create_directories(out);
    const fs::path temp = out / (name + ".parts");
    fs::create_directories(temp);
    bool ok = true;
    for (int scale : scales) {
        const float pageScale = scale == 2 ? high : static_cast<float>(scale);
        std::vector<Picture> pictures = base;
        std::atomic<std::size_t> next{0};
        std::atomic<bool> failed{false};
        std::vector<std::thread> workers;
        const unsigned count = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
        for (unsigned w = 0; w < count; ++w)
            workers.emplace_back([&] {
                for (std::size_t i; (i = next++) < pictures.size();)
                    if (!Rasterise(pictures[i], scale, pageScale, temp)) failed = true;
            });
        for (auto& worker : workers)
            worker.join();
        ok = ok && !failed && WritePage(name, scale, pageScale, pictures, out, onScreen);
    }
    fs::remove_all(temp);
    return ok ? 0 : 1;
}
