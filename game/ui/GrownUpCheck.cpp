/*
 * Asks a random sum in words and follows the donate link only when the two digits typed match it.
 * Open draws _a and _b, clears _typed and shows the panel; Digit extends _typed, and the second
 * digit settles the answer and closes the panel. _open gates Digit, so taps that arrive while the
 * check is closed change nothing.
 */
#include "game/ui/GrownUpCheck.h"

#include <array>

#include "engine/canvas/UIText.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Trace.h"
#include "engine/scene/Engine.h"
#include "game/ui/DonateLink.h"

REGISTER_COMPONENT(GrownUpCheck, SceneComponent) {
    t.Field("link", &GrownUpCheck::link).Required();
    t.Field("panel", &GrownUpCheck::panel).Required();
    t.Field("question", &GrownUpCheck::question).Required();
    t.Field("answer", &GrownUpCheck::answer).Required();
    t.Field("englishQuestion", &GrownUpCheck::englishQuestion);
    t.Field("spanishQuestion", &GrownUpCheck::spanishQuestion);
    t.Method("Open", &GrownUpCheck::Open);
    t.Method("Digit", &GrownUpCheck::Digit);
    t.Method("Close", &GrownUpCheck::Close);
}

namespace {
// Each addend has two digits and no zero, so the words always join two parts ("twenty"
// alone would be guessable), and the sum stays under 100.
constexpr int kLowest = 11;
// The first addend can reach 99 - 11 = 88, which still leaves room for the lowest second one: 88 +
// 11 = 99.
constexpr int kHighestSum = 99;

// Replaces the first occurrence only; a text without the key comes back unchanged.
std::string Replace(std::string text, const std::string& key, const std::string& value) {
    auto at = text.find(key);
    return at == std::string::npos ? text : text.replace(at, key.size(), value);
}

// Expects 0 to 99, which InWords ensures. 34 gives tens[3] + "-" + small[4], "thirty-four"; 40 has
// no remainder and gives "forty".
std::string EnglishWords(int n) {
    static const std::array<const char*, 20> small = {
        "zero",     "one",     "two",     "three",     "four",     "five",    "six",
        "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
        "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static const std::array<const char*, 10> tens = {
        "", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
    if (n < 20) return small[n];
    std::string out = tens[n / 10];
    return n % 10 ? out + "-" + small[n % 10] : out;
}

// The table of single words runs to 29 because the Spanish twenties are written as one word. From
// 30 on the parts are joined: 34 gives "treinta y cuatro".
std::string SpanishWords(int n) {
    static const std::array<const char*, 30> small = {
        "cero",         "uno",         "dos",        "tres",        "cuatro",     "cinco",
        "seis",         "siete",       "ocho",       "nueve",       "diez",       "once",
        "doce",         "trece",       "catorce",    "quince",      "dieciséis",  "diecisiete",
        "dieciocho",    "diecinueve",  "veinte",     "veintiuno",   "veintidós",  "veintitrés",
        "veinticuatro", "veinticinco", "veintiséis", "veintisiete", "veintiocho", "veintinueve"};
    static const std::array<const char*, 10> tens = {
        "", "", "", "treinta", "cuarenta", "cincuenta", "sesenta", "setenta", "ochenta", "noventa"};
    if (n < 30) return small[n];
    std::string out = tens[n / 10];
    return n % 10 ? out + " y " + small[n % 10] : out;
}
}  // namespace

// Numbers outside the word tables come back as digits, which keeps the table indexes in range.
std::string GrownUpCheck::InWords(int n, bool spanish) {
    if (n < 0 || n > 99) return std::to_string(n);
    return spanish ? SpanishWords(n) : EnglishWords(n);
}

void GrownUpCheck::Start() {
    panel->SetActive(false);
}

void GrownUpCheck::Open() {
    Random& rand = Engine::Get().Rand();
    do {
        _a = rand.Range(kLowest, kHighestSum - kLowest + 1);
        // The limit depends on _a: with _a = 34 the call is Range(11, 66), so _b is at most 65 and
        // the sum at most 99. If either number ends in zero both are drawn again, so _b's limit
        // always belongs to the current _a.
        _b = rand.Range(kLowest, kHighestSum - _a + 1);
    } while (_a % 10 == 0 || _b % 10 == 0);
    bool spanish = Prefs::Get().GetString("language") == "spanish";
    std::string text = spanish ? spanishQuestion : englishQuestion;
    text = Replace(Replace(text, "{a}", InWords(_a, spanish)), "{b}", InWords(_b, spanish));
    question->SetText(UIText::DisplayString(text));
    _typed.clear();
    ShowAnswer();
    _open = true;
    panel->SetActive(true);
}

void GrownUpCheck::Digit(int digit) {
    if (!_open || digit < 0 || digit > 9) return;
    _typed += static_cast<char>('0' + digit);
    ShowAnswer();
    if (_typed.size() < 2) return;
    // Only digits get into _typed, so stoi can parse it. The sum lies between 22 and 99, so two
    // digits are always enough; "07" reads as 7 and cannot match.
    bool right = std::stoi(_typed) == Answer();
    TraceLine("grown_up_check").Bool("passed", right);
    Close();
    if (right) link->Donate();
}

void GrownUpCheck::Close() {
    _open = false;
    panel->SetActive(false);
}

// Pads to two characters with underscores, so both indexes below exist: after a tap on 5 the label
// reads "5 _".
void GrownUpCheck::ShowAnswer() {
    std::string shown;
    for (size_t i = 0; i < 2; ++i) shown += i < _typed.size() ? _typed[i] : '_';
    // The first character is made a string so that + joins text; a char plus a literal would be
    // pointer arithmetic.
    answer->SetText(std::string(1, shown[0]) + " " + shown[1]);
}
