#include "payroll/reference/jelenlet.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "payroll/reference/szabadsag.h"
#include "platform/core/whole.h"

namespace vexo::payroll {

namespace {

const char* kMemberRefused = "Ez az opció társas vállalkozás tagjánál, egyéni vállalkozónál nem választható!";

bool locked_code(CodeSet set, char c) {
    if (c == 'M' || c == 'F') return true;
    return set == CodeSet::From2009 && c == 'K';
}

}  // namespace

Attendance::Attendance(AttendanceInput in) : in_(std::move(in)) {
    auto first = Date::from_ymd(in_.year, in_.month, 1);
    if (!first) return;
    // The Monday on or before the 1st (dow: 1 Sunday .. 7 Saturday).
    Date start = first->add_days(-((first->dow() + 5) % 7));
    for (int n = 0; n < 42; ++n) {
        DayCell& c = cells_[size_t(n)];
        c.date = start.add_days(n);
        if (c.date.month() != in_.month || c.date.year() != in_.year) continue;
        size_t pos = size_t(c.date.day() - 1);
        char code = pos < in_.jelenment.size() ? in_.jelenment[pos] : ' ';
        if (code == ' ') continue;
        c.shown = true;
        c.code = code;
        c.editable = !view_only() && !locked_code(in_.codes, code);
    }
    recount();
}

namespace {

// The totals under the days, in their order: the code and its caption.
using Totals = std::vector<std::pair<char, const char*>>;
const Totals& totals_of(CodeSet set) {
    static const Totals from2009 = {{'X', "X - Ledolgozott napok:"},     {'F', "F - Munkaszüneti nap:"},
                                    {'S', "S - Fizetett szabadság:"},    {'G', "G - Gyermekek ut. szab."},
                                    {'T', "T - Tanulmányi szab."},       {'E', "E - Egyéb rendkívüli szab."},
                                    {'B', "B - Betegszabadság:"},        {'K', "K - Bizt. szünetelése"},
                                    {'I', "I - Fiz. igazolt távollét:"}};
    static const Totals to2008 = {{'X', "X - Ledolgozott napok:"},     {'S', "S - Fizetett szabadság:"},
                                  {'F', "F - Fizetett ünnep:"},        {'I', "I - Fiz. igazolt távollét:"},
                                  {'B', "B - Betegszabadság:"},        {'T', "T - Táppénz:"},
                                  {'N', "N - Fiz. nélküli szab.:"},    {'H', "H - Igazolatlan hiányzás:"}};
    return set == CodeSet::From2009 ? from2009 : to2008;
}

}  // namespace

const std::vector<char>& Attendance::total_codes() const {
    auto codes = [](CodeSet set) {
        std::vector<char> v;
        for (const auto& [c, caption] : totals_of(set)) v.push_back(c);
        return v;
    };
    static const std::vector<char> from2009 = codes(CodeSet::From2009), to2008 = codes(CodeSet::To2008);
    return in_.codes == CodeSet::From2009 ? from2009 : to2008;
}

std::string Attendance::total_caption(CodeSet set, char c) {
    for (const auto& [code, caption] : totals_of(set))
        if (code == c) return caption;
    return {};
}

std::string Attendance::meaning(CodeSet set, char c) {
    if (set == CodeSet::From2009) {
        switch (c) {
            case 'X': return "Ledolgozott nap";
            case 'M': return "Pihenőnap";
            case 'F': return "Munkaszüneti nap";
            case 'S': return "Fizetett szabadság";
            // The other kinds of leave as the leave register names them.
            case 'G': case 'T': case 'E': case 'B': case 'I': return leave_name(c);
        }
        return {};
    }
    switch (c) {
        case 'X': return "Ledolgozott nap";
        case 'M': return "Munkaszüneti nap";
        case 'F': return "Fizetett unnep";
        case 'S': return "Fizetett szabadság";
        case 'B': return "Betegszabadság";
        case 'T': return "Táppénz";
        case 'I': return "Fizetett igazolt távollét";
        case 'N': return "Fizetés nélküli szabadság";
        case 'H': return "Igazolatlan távollét";
    }
    return {};
}

void Attendance::recount() {
    totals_.clear();
    for (char c : total_codes()) totals_[c] = 0;
    for (const auto& cell : cells_) {
        if (!cell.shown) continue;
        auto it = totals_.find(cell.code);
        if (it != totals_.end()) ++it->second;
    }
}

int Attendance::total(char code) const {
    auto it = totals_.find(code);
    return it == totals_.end() ? 0 : it->second;
}

std::optional<int> Attendance::allowance(char code) const {
    if (in_.codes != CodeSet::From2009) return std::nullopt;
    switch (code) {
        case 'S': return in_.allowances.xalapszab;
        case 'G': return in_.allowances.xgyszab;
        case 'T': return in_.allowances.xtanszab;
        case 'E': return in_.allowances.xrendszab;
        case 'B': return in_.allowances.xbszn;
    }
    return std::nullopt;
}

bool Attendance::struck(char code) const {
    if (!in_.member) return false;
    const std::string s = in_.codes == CodeSet::From2009 ? "SFGBETI" : "SFIBNH";
    return s.find(code) != std::string::npos;
}

void Attendance::enter(int cell) {
    if (cell < 0 || cell >= 42) return;
    remembered_ = cells_[size_t(cell)].code;
}

void Attendance::type(int cell, char c) {
    if (cell < 0 || cell >= 42 || !cells_[size_t(cell)].editable) return;
    cells_[size_t(cell)].code = char(std::toupper(static_cast<unsigned char>(c)));
}

CellCheck Attendance::leave(int cell) {
    CellCheck r;
    if (cell < 0 || cell >= 42 || !cells_[size_t(cell)].editable) return r;
    DayCell& c = cells_[size_t(cell)];
    const char code = c.code;
    auto refuse = [&](CellCheck out) {
        out.accepted = false;
        c.code = remembered_;
        return out;
    };
    if (in_.codes == CodeSet::From2009) {
        if (in_.member && code != 'X') return refuse({false, "", "Hibás adat", kMemberRefused});
        if (code == 'X' || code == 'M' || code == 'F' || code == 'I') {
            r.wait = meaning(in_.codes, code);
        } else if (std::string("SGTEB").find(code) != std::string::npos) {
            r.wait = meaning(in_.codes, code);
            int count = 0;
            for (const auto& other : cells_)
                if (other.shown && other.code == code) ++count;
            if (count > *allowance(code)) {
                r.title = "Hibás adat";
                switch (code) {
                    case 'S': r.text = "Túllépte a kiadható alapszabadság keretet!"; break;
                    case 'G': r.text = "Túllépte a kiadható gyermekek után járó szabadság keretát!"; break;
                    case 'T': r.text = "Túllépte a kiadható tanulmányi szabadság keretet!"; break;
                    case 'E': r.text = "Túllépte a kiadható egyéb (rendkívüli) szabadság keretet!"; break;
                    case 'B': r.text = "Túllépte a kiadható betegszabadság keretet!"; break;
                }
            }
        } else {
            return refuse({false, "Hibás kód!", "", ""});
        }
    } else {
        if (in_.member && code != 'X' && code != 'T') return refuse({false, "", "Hibás adat", kMemberRefused});
        if (std::string("XMSFBNTIH").find(code) != std::string::npos && code != ' ') r.wait = meaning(in_.codes, code);
        else return refuse({false, "Hibás kód!", "", ""});
    }
    recount();
    remembered_ = c.code;
    return r;
}

void Attendance::minden_nap() {
    if (view_only()) return;
    for (auto& c : cells_)
        if (c.shown && c.code != 'K') c.editable = true;
}

std::string Attendance::mentes() const {
    int days = Date::days_in_month(in_.year, in_.month);
    int last = 0;
    std::string out(size_t(days), ' ');
    for (int d = 0; d < days && d < int(in_.jelenment.size()); ++d) out[size_t(d)] = in_.jelenment[size_t(d)];
    for (const auto& c : cells_) {
        if (!c.shown) continue;
        out[size_t(c.date.day() - 1)] = c.code;
        last = std::max(last, c.date.day());
    }
    if (last == 0) {
        // No day shown: the blanks the string began with, all of it when it is blank.
        size_t lead = in_.jelenment.find_first_not_of(' ');
        return std::string(lead == std::string::npos ? in_.jelenment.size() : lead, ' ');
    }
    out.resize(size_t(last));
    return out;
}

namespace {

int number(const std::vector<Value>& args, size_t i) {
    if (i >= args.size() || !args[i].is_numeric()) return 0;
    return int(vexo::int_of(args[i].as_decimal()));
}

}  // namespace

std::vector<Value> AttendanceInput::values() const {
    const Allowances& a = allowances;
    return {Value(jelenment),           Value(Decimal(mode)),        Value(Decimal(month)),
            Value(member),              Value(Decimal(a.xalapszab)), Value(Decimal(a.xgyszab)),
            Value(Decimal(a.xrendszab)), Value(Decimal(a.xtanszab)), Value(Decimal(a.xbszn))};
}

AttendanceInput AttendanceInput::from_values(const std::vector<Value>& args) {
    AttendanceInput in;
    in.jelenment = !args.empty() && args[0].is_text() ? args[0].text() : std::string();
    in.mode = number(args, 1);
    in.month = number(args, 2);
    in.member = args.size() > 3 && args[3].type() == ValueType::Logical && args[3].logical();
    in.allowances = {number(args, 4), number(args, 5), number(args, 6), number(args, 7), number(args, 8)};
    return in;
}

}  // namespace vexo::payroll
