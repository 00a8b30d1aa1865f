// varnox-config compile --output Data/game_config content/config/*.yaml
// varnox-config dump Data/game_config
// varnox-config expand content/config/campaign.yaml   (the rows a file's shorthand stands for)
#include "ContentExpansion.h"
#include "config/ConfigContent.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Files with shorthand are compiled from their expansion; problems in them then name lines of the
// expansion, which `varnox-config expand` prints.
void AddSource(Game::Config::ContentCompiler& compiler, const std::filesystem::path& source) {
    // The text is read here only to choose the route. A plain file is handed to the compiler by
    // its path, so its problems carry the file's own name and lines.
    const auto text = ReadText(source);
    if (!Game::Config::UsesShorthand(text)) {
        compiler.AddFile(source);
        return;
    }
    // The suffix goes into the name the compiler is given: `campaign.yaml` becomes `campaign.yaml
    // (expanded)`, which tells the reader which numbering a reported line belongs to.
    compiler.AddText(Game::Config::ExpandContent(text, source.string()), source.string() + " (expanded)");
}

int Compile(const std::vector<std::filesystem::path>& sources, const std::filesystem::path& output) {
    Game::Config::ContentCompiler compiler;
    for (const auto& source : sources)
        AddSource(compiler, source);
    // One image is built from all sources together, so this waits until the last of them has been
    // added.
    const auto image = compiler.BuildImage();
    // Write beside the target and rename, so that a failed run never leaves half an image.
    if (output.has_parent_path()) std::filesystem::create_directories(output.parent_path());
    // `concat` appends without a separator, so `Data/game_config` gives `Data/game_config.tmp`.
    // Staying in the same folder keeps the rename within one file system.
    const auto temporary = std::filesystem::path(output).concat(".tmp");
    {
        // The inner block closes the stream before the rename. A failed `write` leaves the stream
        // in a failed state, so the one check after `flush` covers both steps.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
        if (!out.flush()) throw std::runtime_error("cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, output);
    return 0;
}

int Dump(const std::filesystem::path& image) {
    std::ifstream in(image, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + image.string());
    // Stream buffer iterators take the bytes raw, where formatted reading would skip white space;
    // the `{}` is the end-of-stream iterator.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::cout << Game::Config::DumpYaml(Game::Config::MemoryDatabase(bytes));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Compiles the game's configuration from YAML into its image, and prints an image as YAML."};
    // Exactly one subcommand must be given, which is why `main` can treat whatever is neither
    // compile nor expand as dump.
    app.require_subcommand(1);

    std::vector<std::filesystem::path> sources;
    std::filesystem::path output;
    auto* compile = app.add_subcommand("compile", "check the YAML files and write the image");
    compile->add_option("sources", sources, "YAML files")->required()->check(CLI::ExistingFile);
    compile->add_option("-o,--output", output, "the image to write")->required();

    std::filesystem::path image;
    auto* dump = app.add_subcommand("dump", "print an image as YAML");
    dump->add_option("image", image, "the image to read")->required()->check(CLI::ExistingFile);

    std::filesystem::path shorthand;
    auto* expand = app.add_subcommand("expand", "print a YAML file with its shorthand expanded into rows");
    expand->add_option("source", shorthand, "the YAML file")->required()->check(CLI::ExistingFile);

    // On a bad command line or a request for help this macro prints the message and returns from
    // `main` with the parser's own exit code.
    CLI11_PARSE(app, argc, argv);
    try {
        if (*compile) return Compile(sources, output);
        if (*expand) {
            std::cout << Game::Config::ExpandContent(ReadText(shorthand), shorthand.string());
            return 0;
        }
        return Dump(image);
    } catch (const std::exception& error) {
        std::cerr << "varnox-config: " << error.what() << '\n';
        return 1;
    }
}
