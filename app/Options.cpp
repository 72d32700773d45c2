/*
 * Turns the command line into an Options value and finds the scene to start with. ParseOptions()
 * handles the plain switches itself and looks up the options with a value in a table of small
 * readers, each of which checks its value and stores it. The first bad argument stops the parsing
 * with a message. Numbers must fill their whole argument, with no blanks before or letters after.
 */
#include "app/Options.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>

#include "engine/content/ContentFiles.h"
#include "engine/scene/Engine.h"

namespace {
// The standard readers skip leading white space; a value is taken only as written.
bool StartsWithNumber(const std::string& s) {
    // An empty value must be refused here: the readers would stop at once, at its end, and it
    // would pass as 0. The cast is needed because isspace is undefined for negative characters.
    return !s.empty() && !std::isspace(static_cast<unsigned char>(s[0]));
}

bool ReadDouble(const std::string& s, double& out) {
    if (!StartsWithNumber(s)) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The end check refuses "0.5x". The other one refuses "inf", "nan" and numbers too large for a
    // double, such as "1e999", which strtod reads as infinity.
    return end == s.c_str() + s.size() && std::isfinite(out);
}

bool ReadInteger(const std::string& s, long long& out) {
    // Refusing the minus sign makes each integer option zero or more.
    if (!StartsWithNumber(s) || s[0] == '-') return false;
    char* end = nullptr;
    // On overflow strtoll returns the nearest limit and reports it only through errno, which it
    // does not clear by itself.
    errno = 0;
    out = std::strtoll(s.c_str(), &end, 10);
    return end == s.c_str() + s.size() && errno == 0;
}

bool ReadScreenshot(const std::string& s, ScreenshotRequest& out) {
    // Only the first colon splits, so a file name may hold more of them: "1.5:C:/a.png" is time
    // 1.5 and file "C:/a.png". A request with nothing after the colon, like "2:", is refused.
    size_t colon = s.find(':');
    if (colon == std::string::npos || colon + 1 >= s.size()) return false;
    out.file = s.substr(colon + 1);
    return ReadDouble(s.substr(0, colon), out.time) && out.time >= 0;
}

std::vector<std::string> SplitNames(const std::string& s) {
    std::vector<std::string> names;
    std::istringstream in(s);
    // Empty names are dropped, so "A,,B" gives A and B. Spaces are kept as part of a name.
    for (std::string n; std::getline(in, n, ',');)
        if (!n.empty()) names.push_back(n);
    return names;
}

// Each option with a value: reads it into `o`, false when the value is bad.
using ValueReader = std::function<bool(const std::string&, Options&)>;
// The table is built on the first call and kept. Its readers use the value of an assignment: a
// text option stores the value and then tests it for being empty.
const std::map<std::string, ValueReader>& ValueOptions() {
    static const std::map<std::string, ValueReader> table = {
        {"--scene", [](const std::string& v, Options& o) { return IsSceneName(o.scene = v); }},
        {"--dt",
         [](const std::string& v, Options& o) {
             return ReadDouble(v, o.dt) && o.dt >= kMinFrameTime && o.dt <= 1;
         }},
        {"--frames",
         [](const std::string& v, Options& o) {
             long long n = 0;
             // The part in brackets runs only after a good read: it stores the number and yields
             // true, so 0 is accepted as well.
             return ReadInteger(v, n) && (o.frames = n, true);
         }},
        {"--seconds",
         [](const std::string& v, Options& o) {
             double s = 0;
             return ReadDouble(v, s) && s >= 0 && (o.seconds = s, true);
         }},
        {"--seed",
         [](const std::string& v, Options& o) {
             long long n = 0;
             return ReadInteger(v, n) && (o.seed = static_cast<uint64_t>(n), true);
         }},
        {"--input", [](const std::string& v, Options& o) { return !(o.input = v).empty(); }},
        {"--record", [](const std::string& v, Options& o) { return !(o.record = v).empty(); }},
        {"--trace", [](const std::string& v, Options& o) { return !(o.trace = v).empty(); }},
        {"--audio", [](const std::string& v, Options& o) { return !(o.audio = v).empty(); }},
        {"--prefs", [](const std::string& v, Options& o) { return !(o.prefs = v).empty(); }},
        {"--watch",
         [](const std::string& v, Options& o) {
             auto names = SplitNames(v);
             // Added to the names already there, so --watch can be given more than once. A value
             // without a name, like ",", is refused below.
             o.watch.insert(o.watch.end(), names.begin(), names.end());
             return !names.empty();
         }},
        {"--screenshot",
         [](const std::string& v, Options& o) {
             ScreenshotRequest r;
             return ReadScreenshot(v, r) && (o.screenshots.push_back(r), true);
         }},
        {"--bench", [](const std::string& v, Options& o) { return !(o.bench = v).empty(); }},
        {"--normalize", [](const std::string& v,
                           Options& o) { return !v.empty() && (o.normalize.push_back(v), true); }},
    };
    return table;
}
}  // namespace

// Options may come in any order. When one with a single value is repeated, the last wins, while
// --watch, --screenshot and --normalize collect theirs. After a false return `out` may hold part
// of the options, the refused value among them.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
    auto& table = ValueOptions();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            out.help = true;
            continue;
        }
        if (a == "--headless") {
            out.headless = true;
            continue;
        }
        if (a == "--check-content") {
            out.checkContent = true;
            continue;
        }
        if (a == "--dev-tools") {
            out.devTools = true;
            continue;
        }
        auto it = table.find(a);
        // The comma expression sets the message and then returns false.
        if (it == table.end()) return error = "unknown option " + a + " (see --help)", false;
        if (i + 1 >= args.size()) return error = a + " needs a value", false;
        // The next argument is taken as the value whatever it looks like: "--trace --headless"
        // traces to a file named "--headless". Moving `i` on keeps it from being read as an option
        // too.
        const std::string& v = args[++i];
        if (!it->second(v, out)) return error = "bad value for " + a + ": \"" + v + "\"", false;
    }
    return true;
}

const char* OptionsHelp() {
    return "usage: fruitbear [options]\n"
           "  --scene NAME          scene to start with (default: content/first_scene.txt)\n"
           "  --headless            no window or sound device; runs as fast as it can\n"
           "  --dt SECONDS          frame time (default 1/60, at least 0.0001)\n"
           "  --frames N            stop after N frames\n"
           "  --seconds S           stop after S seconds of game time\n"
           "  --seed N              random seed (default 1)\n"
           "  --input FILE          play an input script\n"
           "  --record FILE         record the window's input as a script\n"
           "  --trace FILE|-        write the trace (JSON lines; - for standard output)\n"
           "  --audio FILE          with --headless: write the mixed sound to a WAV file\n"
           "  --prefs DIR           settings folder (default: the per-user folder)\n"
           "  --watch NAME[,NAME]   trace these objects as they move (a camera: also its view)\n"
           "  --screenshot T:FILE   save the frame at game time T (repeatable)\n"
           "  --bench NAME|list     run a benchmark scenario\n"
           "  --normalize FILE      rewrite a content file in the canonical layout (repeatable)\n"
           "  --check-content       load every scene, prefab, rig and controller; list the errors\n"
           "  --dev-tools           F5 reloads the scene, F1 shows colliders and names (on in\n"
           "                        a desktop window; this turns them on headless and on the web)\n"
           "  --help                this text\n";
}

// Gives the first line of the file that is neither empty nor a "#" comment. Blanks and the
// carriage return of Windows line ends are cut from the end first, so a line of spaces counts as
// empty. "Logo" is the answer when the file cannot be read or has no such line.
std::string DefaultSceneName() {
    if (auto text = ContentFiles::Read(ContentFiles::Path("first_scene.txt"))) {
        std::istringstream in(*text);
        for (std::string line; std::getline(in, line);) {
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
            if (!line.empty() && line[0] != '#') return line;
        }
    }
    return "Logo";
}
