/*
 * Turns YAML balance text with shorthand into plain YAML rows. ExpandContent loads the text, takes
 * its top-level entries in document order and gathers rows per table: a `series` goes through
 * Expander::Series, other rows go straight to Expander::Expand. Expand rebuilds each node under a
 * Scope of bound names and hands a text starting with '=' to Parser, whose number returns as text
 * through NumberText. Names must be bound before use, so Series binds the pass variable, then Let,
 * then expands Rows. Emitting comes last, so an error leaves no partial output.
 */
#include "ContentExpansion.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <iomanip>
#include <sstream>
#include <vector>

namespace Game::Config {

namespace {

// ---- arithmetic ---------------------------------------------------------------------------------

class Parser {
public:
    // A Parser reads one text once: each method starts at _at and leaves it just behind what it
    // consumed. The methods call each other from the loosest binding to the tightest, so in "1 + 2
    // * 3" Sum takes 1, gets 6 from Product and returns 7.
    Parser(std::string_view text, const std::map<std::string, double>& variables)
        : _text(text), _variables(variables) {}

    // Comparison stops quietly at whatever it cannot use, so the end check is what refuses "1 2"
    // instead of answering 1.
    double Whole() {
        const double value = Comparison();
        Skip();
        if (_at != _text.size()) Fail("unexpected '" + std::string(_text.substr(_at)) + "'");
        return value;
    }

private:
    [[noreturn]] void Fail(const std::string& reason) const {
        throw ExpansionError("in '=" + std::string(_text) + "': " + reason);
    }
    void Skip() {
        while (_at < _text.size() && std::isspace(static_cast<unsigned char>(_text[_at])))
            ++_at;
    }
    // On a mismatch only spaces are passed, so callers can try one token after another from the
    // same place.
    bool Take(std::string_view token) {
        Skip();
        if (_text.substr(_at, token.size()) != token) return false;
        _at += token.size();
        return true;
    }

    double Comparison() {
        double left = Sum();
        for (;;) {
            // Two-character operators are tried before "<" and ">"; otherwise "L <= 3" would lose
            // its "<" and leave "=" for Sum to fail on. Chains work from the left on the 1 or 0 so
            // far: "3 > 2 > 1" becomes 1 > 1, which is 0.
            if (Take("=="))
                left = left == Sum() ? 1 : 0;
            else if (Take("!="))
                left = left != Sum() ? 1 : 0;
            else if (Take("<="))
                left = left <= Sum() ? 1 : 0;
            else if (Take(">="))
                left = left >= Sum() ? 1 : 0;
            else if (Take("<"))
                left = left < Sum() ? 1 : 0;
            else if (Take(">"))
                left = left > Sum() ? 1 : 0;
            else
                return left;
        }
    }
    double Sum() {
        double left = Product();
        // Looping, rather than recursing on the right side, keeps subtraction left-associative:
        // "10 - 4 - 3" goes 10, 6, 3.
        for (;;) {
            if (Take("+"))
                left += Product();
            else if (Take("-"))
                left -= Product();
            else
                return left;
        }
    }
    double Product() {
        double left = Power();
        for (;;) {
            if (Take("*")) {
                left *= Power();
            } else if (Take("/")) {
                const double right = Power();
                // Floating-point division would give an infinity or NaN instead of stopping, and a
                // comparison or `if` around it could then hide the mistake.
                if (right == 0) Fail("division by zero");
                left /= right;
            } else if (Take("%")) {
                const double right = Power();
                if (right == 0) Fail("division by zero");
                // fmod takes fractions and keeps the left operand's sign: 7.5 % 2 is 1.5 and -7 %
                // 3 is -1.
                left = std::fmod(left, right);
            } else {
                return left;
            }
        }
    }
    // Right-associative, and binding tighter than a sign: -2 ^ 2 is -4.
    double Power() {
        if (Take("-")) return -Power();
        const double base = Primary();
        // The exponent is read by Power, not Primary, so "2 ^ 3 ^ 2" is 2 ^ 9 = 512 and a signed
        // exponent works: "2 ^ -1" is 0.5.
        if (Take("^")) return std::pow(base, Power());
        return base;
    }
    double Primary() {
        Skip();
        if (Take("(")) {
            const double value = Comparison();
            if (!Take(")")) Fail("')' expected");
            return value;
        }
        // Requiring a digit or point first keeps from_chars away from words it would read as
        // infinity or NaN; those stay ordinary names. It does accept exponents, so "1e3" is 1000.
        if (_at < _text.size() &&
            (std::isdigit(static_cast<unsigned char>(_text[_at])) || _text[_at] == '.')) {
            double value = 0;
            const auto* begin = _text.data() + _at;
            const auto [end, error] = std::from_chars(begin, _text.data() + _text.size(), value);
            if (error != std::errc()) Fail("bad number");
            _at += static_cast<std::size_t>(end - begin);
            return value;
        }
        const auto start = _at;
        while (_at < _text.size() &&
               (std::isalnum(static_cast<unsigned char>(_text[_at])) || _text[_at] == '_'))
            ++_at;
        const std::string name(_text.substr(start, _at - start));
        if (name.empty()) Fail("a number, a name or '(' expected");
        // The parenthesis alone decides between function and variable, so a variable may share a
        // function's name.
        if (Take("(")) return Call(name);
        const auto found = _variables.find(name);
        if (found == _variables.end()) Fail("unknown name '" + name + "'");
        return found->second;
    }
    // Arguments are all evaluated before the function is looked at, `if` included: with L at 0,
    // "if(L == 0, 0, 1 / L)" fails on the division although that branch would not be chosen.
    double Call(const std::string& name) {
        std::vector<double> args;
        if (!Take(")")) {
            do
                args.push_back(Comparison());
            while (Take(","));
            if (!Take(")")) Fail("')' expected after the arguments of " + name);
        }
        // Has to run before the arguments are indexed, which the comma operators below ensure. For
        // min and max it also rules out an empty list, whose min_element would be end() and must
        // not be dereferenced.
        const auto want = [&](std::size_t from, std::size_t to) {
            if (args.size() < from || args.size() > to) Fail("wrong number of arguments to " + name);
        };
        if (name == "round") {
            want(1, 2);
            const double step = args.size() == 2 ? args[1] : 1;
            if (step <= 0) Fail("round needs a positive step");
            // Counts in steps, rounds and scales back: round(38, 5) is round(7.6) * 5 = 40. Halves
            // go away from zero, so 12.5 gives 13 and -12.5 gives -13.
            return std::round(args[0] / step) * step;
        }
        if (name == "floor") return want(1, 1), std::floor(args[0]);
        if (name == "ceil") return want(1, 1), std::ceil(args[0]);
        if (name == "min") return want(1, 99), *std::min_element(args.begin(), args.end());
        if (name == "max") return want(1, 99), *std::max_element(args.begin(), args.end());
        // std::clamp requires low <= high, so a high bound under the low one is lifted to it:
        // clamp(5, 10, 0) gives 10.
        if (name == "clamp") return want(3, 3), std::clamp(args[0], args[1], std::max(args[1], args[2]));
        if (name == "if") return want(3, 3), args[0] != 0 ? args[1] : args[2];
        Fail("unknown function '" + name + "'");
    }

    std::string_view _text;
    // Held by reference, so the map must outlive the Parser; EvaluateExpression uses it up within
    // a single statement.
    const std::map<std::string, double>& _variables;
    std::size_t _at = 0;
};

// A value within 1e-9 of a whole number sheds its floating-point noise and is written without a
// point: 135.0000000001 becomes 135. The 1e15 limit keeps llround inside the range of long long.
// Everything else gets ten significant digits, so 1 / 3 is 0.3333333333. Infinity, as from an
// overflowing power, and NaN are refused.
std::string NumberText(double value) {
    if (!std::isfinite(value)) throw ExpansionError("the result is not a finite number");
    if (std::abs(value - std::round(value)) < 1e-9 && std::abs(value) < 1e15) {
        std::ostringstream out;
        out << static_cast<long long>(std::llround(value));
        return out.str();
    }
    std::ostringstream out;
    out << std::setprecision(10) << value;
    return out.str();
}

// ---- YAML ---------------------------------------------------------------------------------------

struct Scope {
    // The names arithmetic can read; "$name" can place them too, written by NumberText.
    std::map<std::string, double> Numbers;
    // Lists, maps and plain texts, kept unexpanded so that their shorthand is worked out where
    // "$name" uses them. Arithmetic does not see these names.
    std::map<std::string, YAML::Node> Nodes;
};

class Expander {
public:
    explicit Expander(std::string fileName) : _file(std::move(fileName)) {}

    // yaml-cpp counts lines from 0, hence the + 1.
    [[noreturn]] void Fail(const YAML::Node& node, const std::string& reason) const {
        throw ExpansionError(_file + ":" + std::to_string(node.Mark().line + 1) + ": " + reason);
    }

    // A fresh node tree: merges resolved, arithmetic evaluated, "$name" replaced.
    YAML::Node Expand(const YAML::Node& node, const Scope& scope, int depth = 0) const {
        // A Let such as `x: $x` is stored as text and meets itself again at each expansion, so
        // only this limit ends it. Ordinary nesting of lists and maps counts towards the same
        // depth.
        if (depth > 64) Fail(node, "shorthand nested too deeply (a \"$name\" that refers to itself?)");
        switch (node.Type()) {
        case YAML::NodeType::Scalar: {
            const auto& text = node.Scalar();
            if (text.size() > 1 && text.front() == '$') {
                const auto found = scope.Nodes.find(text.substr(1));
                // Expanded with the scope of the place of use: a list holding "=hp" gives 60
                // inside a row whose own Let sets hp to 60, and 20 in its neighbours where hp is
                // 20.
                if (found != scope.Nodes.end()) return Expand(found->second, scope, depth + 1);
                const auto number = scope.Numbers.find(text.substr(1));
                if (number != scope.Numbers.end()) return YAML::Node(NumberText(number->second));
                Fail(node, "unknown name '" + text + "'");
            }
            if (!text.empty() && text.front() == '=') {
                try {
                    return YAML::Node(
                        NumberText(EvaluateExpression(std::string_view(text).substr(1), scope.Numbers)));
                } catch (const ExpansionError& error) {
                    // The parser knows only the expression, so file and line are added here.
                    Fail(node, error.what());
                }
            }
            return YAML::Node(text);
        }
        case YAML::NodeType::Sequence: {
            YAML::Node out(YAML::NodeType::Sequence);
            out.SetStyle(node.Style());
            for (const auto& element : node)
                out.push_back(Expand(element, scope, depth + 1));
            return out;
        }
        case YAML::NodeType::Map: {
            // A map's own Let holds for everything inside it, over the pass's values.
            if (const auto lets = node["Let"]) {
                // A copy, so the bindings end with this map. Bind evaluates before it stores: with
                // hp at 20 outside, `hp: "=hp * 3"` reads 20 and then sets 60.
                Scope inner = scope;
                Bind(lets, inner);
                // Let has to be left out, or the call below would find it again on every turn
                // until the depth limit. Merges are carried over and so see the inner values too.
                YAML::Node rest(YAML::NodeType::Map);
                rest.SetStyle(node.Style());
                for (const auto& entry : node)
                    if (entry.first.Scalar() != "Let") rest[entry.first] = entry.second;
                return Expand(rest, inner, depth + 1);
            }
            YAML::Node out(YAML::NodeType::Map);
            out.SetStyle(node.Style());
            std::vector<std::string> keys;
            const auto put = [&](const std::string& key, const YAML::Node& value) {
                if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
                out[key] = value;
            };
            // Own keys first, so they win over merged ones; merges fill in what is left.
            for (const auto& entry : node) {
                const auto key = entry.first.Scalar();
                if (key != "<<") put(key, Expand(entry.second, scope, depth + 1));
            }
            for (const auto& entry : node) {
                if (entry.first.Scalar() != "<<") continue;
                std::vector<YAML::Node> sources;
                if (entry.second.IsMap())
                    sources.push_back(entry.second);
                else if (entry.second.IsSequence())
                    for (const auto& source : entry.second)
                        sources.push_back(source);
                else
                    Fail(entry.second, "'<<' merges maps only");
                for (const auto& source : sources) {
                    if (!source.IsMap()) Fail(entry.second, "'<<' merges maps only");
                    const auto merged = Expand(source, scope, depth + 1);
                    for (const auto& field : merged) {
                        const auto key = field.first.Scalar();
                        // The first source to give a key wins: for `<<: [*a, *b]` with Damage 1 in
                        // a and 2 in b, Damage is already 1 when b is reached, and b adds only
                        // what a lacks.
                        if (!out[key]) put(key, field.second);
                    }
                }
            }
            // Rebuild in the order the keys were first seen, for readable output.
            YAML::Node ordered(YAML::NodeType::Map);
            ordered.SetStyle(node.Style());
            for (const auto& key : keys)
                ordered[key] = out[key];
            return ordered;
        }
        default:
            return YAML::Node();
        }
    }

    void Series(const YAML::Node& series, std::map<std::string, YAML::Node>& tables,
                std::vector<std::string>& order) const {
        if (!series.IsSequence()) Fail(series, "series: expected a list");
        for (const auto& pass : series) {
            if (!pass.IsMap()) Fail(pass, "series: each entry is a map of For, Let and Rows");
            for (const auto& entry : pass) {
                const auto key = entry.first.Scalar();
                // Refused because a misspelt key would otherwise just have no effect.
                if (key != "For" && key != "Let" && key != "Rows")
                    Fail(entry.first, "series: unknown key '" + key + "' (For, Let, Rows)");
            }
            const auto rows = pass["Rows"];
            if (!rows || !rows.IsMap()) Fail(pass, "series: Rows must map table names to lists of rows");
            std::string variable;
            // Without For these stay 0 and `variable` stays empty, so the loop below makes one
            // pass with no variable bound.
            long long from = 0;
            long long to = 0;
            if (const auto range = pass["For"]) {
                if (!range.IsMap() || range.size() != 1) Fail(range, "series: For names one variable");
                for (const auto& entry : range) {
                    variable = entry.first.Scalar();
                    if (!entry.second.IsSequence() || entry.second.size() != 2)
                        Fail(entry.second, "series: For gives [first, last]");
                    from = entry.second[0].as<long long>();
                    to = entry.second[1].as<long long>();
                }
                if (to < from) Fail(range, "series: the range is empty");
            }
            // Both ends are included, and a new Scope for each value carries nothing over from the
            // last pass. The variable goes in before Let, which may use it: with L at 3, `T: "=4 +
            // L"` binds 7.
            for (long long value = from; value <= to; ++value) {
                Scope scope;
                if (!variable.empty()) scope.Numbers[variable] = static_cast<double>(value);
                Bind(pass["Let"], scope);
                for (const auto& table : rows) {
                    const auto name = table.first.Scalar();
                    if (!table.second.IsSequence()) Fail(table.second, "series: expected a list of rows");
                    // Fetched before any row is expanded, so a table with an empty list still
                    // appears in the output.
                    auto& target = Table(tables, order, name);
                    for (const auto& row : table.second)
                        target.push_back(Expand(row, scope));
                }
            }
        }
    }

    // Adds Let values to `scope` in order: arithmetic becomes a number; a list, a map or a plain
    // text (an address, say) a "$name".
    void Bind(const YAML::Node& lets, Scope& scope) const {
        for (const auto& [name, bound] : LetEntries(lets)) {
            if (bound.IsScalar() && IsPlainText(bound.Scalar())) {
                // Not looked up yet: `a: $b` is resolved when "$a" is placed, so b may be bound
                // after a.
                scope.Nodes[name] = bound;
            } else if (bound.IsScalar()) {
                // The number comes back from text, so a fraction is bound with the ten digits
                // NumberText writes. An empty value, which IsPlainText turns away, ends in the
                // failure below.
                const auto expanded = Expand(bound, scope);
                double number = 0;
                const auto& text = expanded.Scalar();
                const auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), number);
                if (error != std::errc() || at != text.data() + text.size())
                    Fail(bound, "Let '" + name + "' does not come to a number");
                scope.Numbers[name] = number;
            } else {
                scope.Nodes[name] = bound;
            }
        }
    }

    // Neither arithmetic nor a number: a text that a "$name" puts in place as it stands.
    static bool IsPlainText(const std::string& text) {
        if (text.empty() || text.front() == '=') return false;
        double number = 0;
        const auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // A number must use up the whole text: "10" is a number, while "3 shells" stops after the
        // 3 and counts as text.
        return error != std::errc() || at != text.data() + text.size();
    }

    // A pass's Let values in order: its own, then those of the maps it merges (`<<`) that it does
    // not set itself, so that chapters can share their curves and still set their own numbers.
    std::vector<std::pair<std::string, YAML::Node>> LetEntries(const YAML::Node& lets) const {
        std::vector<std::pair<std::string, YAML::Node>> entries;
        if (!lets) return entries;
        if (!lets.IsMap()) Fail(lets, "series: Let maps names to values");
        const auto add = [&](const YAML::Node& map) {
            for (const auto& entry : map) {
                const auto name = entry.first.Scalar();
                // Merges are followed one level deep; a `<<` inside a merged map is passed over
                // here.
                if (name == "<<") continue;
                if (std::none_of(entries.begin(), entries.end(),
                                 [&](const auto& e) { return e.first == name; }))
                    entries.emplace_back(name, entry.second);
            }
        };
        // Own entries come first, so a merged curve can use the pass's own numbers. An own value
        // cannot rely on a merged name, which Bind reaches later.
        add(lets);
        if (const auto merged = lets["<<"]) {
            if (merged.IsMap()) {
                add(merged);
            } else if (merged.IsSequence()) {
                for (const auto& source : merged) {
                    if (!source.IsMap()) Fail(merged, "'<<' merges maps only");
                    add(source);
                }
            } else {
                Fail(merged, "'<<' merges maps only");
            }
        }
        return entries;
    }

    // Finds or creates a table's row list. `order` gets each name once, on creation, because
    // std::map would sort the tables by name.
    static YAML::Node& Table(std::map<std::string, YAML::Node>& tables, std::vector<std::string>& order,
                             const std::string& name) {
        auto found = tables.find(name);
        if (found == tables.end()) {
            order.push_back(name);
            found = tables.emplace(name, YAML::Node(YAML::NodeType::Sequence)).first;
        }
        return found->second;
    }

private:
    std::string _file;
};

} // namespace

double EvaluateExpression(std::string_view text, const std::map<std::string, double>& variables) {
    return Parser(text, variables).Whole();
}

// A text search, not a parse, so a "$" in a title or comment also answers true; such a text then
// merely goes through an expansion it did not need.
bool UsesShorthand(std::string_view text) {
    return text.find("series:") != std::string_view::npos || text.find("<<:") != std::string_view::npos ||
           text.find("\"=") != std::string_view::npos ||
           text.find("definitions:") != std::string_view::npos ||
           text.find(": =") != std::string_view::npos || text.find(", =") != std::string_view::npos ||
           text.find("[=") != std::string_view::npos || text.find("$") != std::string_view::npos;
}

std::string ExpandContent(std::string_view text, const std::string& fileName) {
    YAML::Node document;
    try {
        document = YAML::Load(std::string(text));
    } catch (const YAML::ParserException& error) {
        throw ExpansionError(fileName + ":" + std::to_string(error.mark.line + 1) + ": " + error.msg);
    }
    // An empty text, or one of comments only, loads as null and is returned unchanged.
    if (document.IsNull()) return std::string(text);
    const Expander expander(fileName);
    if (!document.IsMap()) expander.Fail(document, "expected a map from table names to lists of rows");

    std::map<std::string, YAML::Node> tables;
    std::vector<std::string> order;
    // Rows outside a series have no variables: "=2 * 3" works there, but a name has to come from a
    // Let of the row itself.
    const Scope none;
    for (const auto& entry : document) {
        const auto key = entry.first.Scalar();
        // Can be skipped because aliases to its anchors were already resolved when the text was
        // loaded.
        if (key == "definitions") continue;
        if (key == "series") {
            expander.Series(entry.second, tables, order);
            continue;
        }
        auto& table = Expander::Table(tables, order, key);
        // A table whose value is null takes neither branch and stays an empty list.
        if (entry.second.IsSequence()) {
            for (const auto& row : entry.second)
                table.push_back(expander.Expand(row, none));
        } else if (!entry.second.IsNull()) {
            table = expander.Expand(entry.second, none); // not a list: the compiler names the problem
        }
    }

    YAML::Emitter out;
    out << YAML::BeginMap;
    for (const auto& name : order) {
        out << YAML::Key << name << YAML::Value;
        const auto& rows = tables.at(name);
        if (rows.IsSequence() && rows.size() == 0)
            out << YAML::Flow << YAML::BeginSeq << YAML::EndSeq;
        else
            out << YAML::Block << rows;
    }
    out << YAML::EndMap;
    // The emitter records an error instead of throwing, so it has to be asked before its text is
    // used.
    if (!out.good()) throw ExpansionError(fileName + ": " + out.GetLastError());
    return std::string(out.c_str()) + "\n";
}

} // namespace Game::Config
