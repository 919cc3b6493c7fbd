#include "payrollcore/computation/import.h"

#include <map>

#include "platform/core/text.h"
#include "platform/years/evtabla.h"

namespace vexo::payroll {

namespace {

char code_of(const std::string& field) { return field.empty() ? ' ' : field[0]; }

std::string suspension_of(const std::string& field) {
    return field.size() > 1 ? std::string(trimmed(std::string_view(field).substr(1, 2))) : std::string();
}

std::string day_field(int d) { return std::string("nap") + (d < 10 ? "0" : "") + std::to_string(d); }

std::string row_fault(const DailyCodes& r, int d, const std::string& why) {
    return "A(z) " + trim_right(r.torzsszam) + " törzsszámú alkalmazott letöltött napi adatai hibásak (" +
           day_field(d) + ": \"" + trim_right(r.nap[size_t(d - 1)]) + "\"): " + why + " Az importálás nem történt meg.";
}

}  // namespace

bool same_staff_number(std::string_view downloaded, std::string_view register_number) {
    const std::string reg = trim_right(register_number.substr(0, std::min<size_t>(register_number.size(), 12)));
    if (trimmed(reg).empty()) return false;
    return trim_right(downloaded.substr(0, std::min<size_t>(downloaded.size(), 12))) == reg;
}

bool is_month_of(const DailyCodes& r, std::string_view torzsszam, int ev, int honapx) {
    const std::string p = trim_right(r.idoszak);
    if (p.size() < 6 || p.substr(0, 4) != years::szoveg(ev)) return false;
    const std::string mm = p.substr(p.size() - 2);
    return mm == (honapx < 10 ? "0" : "") + std::to_string(honapx) && same_staff_number(r.torzsszam, torzsszam);
}

std::string check_daily_codes(const DailyCodes& r, int month_days, const std::set<std::string, std::less<>>& codes) {
    static constexpr std::string_view kCodes = "XMFSGTEBIKP ";
    for (int d = 1; d <= 31; ++d) {
        const std::string& f = r.nap[size_t(d - 1)];
        const char c = code_of(f);
        if (kCodes.find(c) == std::string_view::npos) return row_fault(r, d, "ismeretlen napkód.");
        if (d > month_days && c != ' ') return row_fault(r, d, "a hónapnak nincs ilyen napja.");
        if (c == 'K') {
            const std::string k = suspension_of(f);
            // Without a code table to hold it to, a code of two characters is taken.
            const bool known = codes.empty() ? k.size() == 2 : codes.contains(k);
            if (!known)
                return row_fault(r, d, "a \"K\" naphoz hiányzik vagy ismeretlen a kieső idő kódja.");
        }
    }
    return {};
}

const std::array<HourField, 12>& hour_fields() {
    static const std::array<HourField, 12> f{{{"ledora", &ImportHours::ledora},
                                               {"szabora", &ImportHours::szabora},
                                               {"fiztavolo", &ImportHours::fiztavolo},
                                               {"bsz", &ImportHours::bsz},
                                               {"ep15", &ImportHours::ep15},
                                               {"mp30", &ImportHours::mp30},
                                               {"v50p", &ImportHours::v50p},
                                               {"mszn100p", &ImportHours::mszn100p},
                                               {"rmbe50p", &ImportHours::rmbe50p},
                                               {"rm100p", &ImportHours::rm100p},
                                               {"mkf50", &ImportHours::mkf50},
                                               {"allasido", &ImportHours::allasido}}};
    return f;
}

std::string check_hours(const ImportHours& h, std::string_view torzsszam, int month_days) {
    const Decimal most = Decimal(int64_t(month_days) * 24);
    for (const HourField& f : hour_fields()) {
        const Decimal& value = h.*f.value;
        const std::string eleje = "A(z) " + trim_right(torzsszam) + " törzsszámú alkalmazott letöltött óraadatai hibásak (" +
                                  f.name + ": " + value.to_string() + "): ";
        if (value.is_negative() || !value.is_valid())
            return eleje + "az óraszám nem lehet negatív. Az importálás nem történt meg.";
        if (value > most)
            return eleje + "több, mint amennyi a hónap " + std::to_string(month_days) + " napjában van (" +
                   most.to_string() + " óra). Az importálás nem történt meg.";
    }
    return {};
}

std::string imported_attendance(const DailyCodes& r, std::string_view current, int month_days) {
    std::string s(31, ' ');
    for (int d = 1; d <= month_days && d <= 31; ++d) {
        const char c = code_of(r.nap[size_t(d - 1)]);
        if (c == ' ')
            s[size_t(d - 1)] = day_code(current, d) == ' ' ? ' ' : 'M';
        else if (c == 'P')
            s[size_t(d - 1)] = 'M';
        else
            s[size_t(d - 1)] = c;
    }
    return s;
}

std::vector<PeriodChange> plan_periods(const DailyCodes& r, const MonthContext& ctx,
                                       const std::vector<SuspensionPeriod>& existing) {
    std::vector<SuspensionPeriod> all = existing;
    std::map<size_t, bool> touched;  // place in `all` → changed or new
    for (int d = 1; d <= ctx.month_days && d <= 31; ++d) {
        const std::string& f = r.nap[size_t(d - 1)];
        if (code_of(f) != 'K') continue;
        const Date day = ctx.day(d);
        const std::string code = suspension_of(f);
        bool covered = false;
        for (const SuspensionPeriod& p : all)
            if (!p.kiesdtol.is_empty() && p.kiesdtol <= day && day <= p.kiesdig) covered = true;
        if (covered) continue;
        bool lengthened = false;
        for (size_t i = 0; i < all.size() && !lengthened; ++i) {
            SuspensionPeriod& p = all[i];
            if (trimmed(p.kiesokod) == code && !p.kiesdig.is_empty() && p.kiesdig.add_days(1) == day) {
                p.kiesdig = day;
                touched[i] = true;
                lengthened = true;
            }
        }
        if (lengthened) continue;
        all.push_back({code, day, day});
        touched[all.size() - 1] = true;
    }
    std::vector<PeriodChange> out;
    for (const auto& [i, _] : touched)
        out.push_back({i < existing.size() ? int(i) : -1, all[i]});
    return out;
}

}  // namespace vexo::payroll
