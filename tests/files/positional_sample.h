#pragma once
// A small positional situation file (items as written), for tests to edit:
// item n is SmallFile()[n - 1] up to item 146; four body records (the
// floating focus point, Sun, Earth, Moon) and two commands follow.
#include <initializer_list>
#include <string>
#include <vector>

namespace sample {

inline std::string Q(const std::string& s) { return "\"" + s + "\""; }
inline std::string Pad(const std::string& s, std::size_t n) { return s + std::string(n > s.size() ? n - s.size() : 0, ' '); }
inline std::string PadL(const std::string& s, std::size_t n) { return std::string(n > s.size() ? n - s.size() : 0, ' ') + s; }

// Item n of the small file (1-based, as the format counts them) is
// items[n - 1] up to item 146; the body records and commands follow.
inline std::vector<std::string> SmallFile() {
    std::vector<std::string> v = {
        "oRVALON", "2.3", "True", "1200", "3000", Q("Earth"), Q("Moon"), "2", "3",  // 1-9
        "False", "0", "0", Q(""), Q(""), "0", "0",                                // 10-16
        "1E-09", "63000000000", "60", "10", "-20", "2", "3", "#TRUE#", Q("True"),  // 17-25
        Q("    1500   -9000"), "#FALSE#", Q("C:\\sims\\old.orvl"),                 // 26-28
        Q("x100!200!-1!-1!300!400!-1!500!-1!-1!"),                                // 29
        Q("Hello`world"), Q("Arial"), Q(Pad(" .001", 15) + "ynyn" + PadL("65280", 10)),
        Q(Pad(" .1", 15) + Pad(" .02", 15) + Pad(" .3", 15) + Pad(" .05", 15)),  // 30-33
    };
    for (int k = 0; k < 12; ++k) v.push_back("rffu" + std::to_string(k));  // 34-45
    v.push_back("True");                                                   // 46
    const std::vector<std::string> ext = {
        "True", "1", "500", "600", Q("y86400"), "False", "255", Q("y5"), "3",  // 47-55
        Q(Pad("1", 15) + Pad("100", 15) + Pad("200", 15) + Pad("9000", 15) + Pad("7000", 15)),  // 56
        Q("y  y"), Q("y"),                                                                       // 57-58
        Q(Pad("0", 15) + Pad("1500", 15) + Pad("3000", 15) + Pad("4000", 15) + Pad("5000", 15)),  // 59
        Q(Pad("Moon", 15) + Pad("Earth", 15) + Pad("90", 15) + Pad("45", 15)),                  // 60
        Q("yny"), Q("C:\\sims"), Q("C:\\sims\\old.orvl"), Q(Pad("3600", 20) + PadL("2", 10)),   // 61-64
        "10", "99999"};                                                                          // 65-66
    v.insert(v.end(), ext.begin(), ext.end());
    for (int k = 67; k <= 146; ++k) v.push_back("rffu");
    auto body = [&](const std::string& name, const std::string& mass, const std::string& ref,
                    const std::string& colour, const std::string& x, const std::string& vy) {
        for (const std::string& s : std::initializer_list<std::string>{Q(name), mass, Q(ref), colour, "1000", x, "0", "0", "0", vy, "0", "0", "0",
                                     "0", Q("r"), Q("r"), Q("r"), Q("r")})
            v.push_back(s);
    };
    body("Floating", "0", "", "0", "0", "0");
    body("Sun", "330000", "", "65535", "0", "0");
    body("Earth", "1", "Sun", "16711680", "1.5E+11", "1786800");
    body("Moon", ".0123", "Earth", "12632256", "1.504E+11", "1848240");
    for (const std::string& s : std::initializer_list<std::string>{Q("01 01  2000 00 00 00 Caption, with comma"), "63000000100", Q("first, note"),
                                 Q("01 01  2000 00 00 00 Pause"), "63000000200", Q("")})
        v.push_back(s);
    return v;
}
// The marker alone on the first line, then three items a line.
inline std::string Text(const std::vector<std::string>& items) {
    std::string s;
    for (std::size_t i = 0; i < items.size(); ++i) {
        s += items[i];
        s += i + 1 == items.size() || i % 3 == 0 ? "\r\n" : ",";
    }
    return s;
}


}  // namespace sample
