#include "payrollcore/computation/rules.h"

#include <map>

#include "platform/years/evtabla.h"

#include "payrollcore/computation/generation.h"
#include "payrollcore/computation/month.h"

namespace vexo::payroll {

const AllowanceType* Figures::type(std::string_view code) const {
    auto it = types.find(code);
    return it == types.end() ? nullptr : &it->second;
}

const Decimal* Settings::field(std::string_view name) const {
#define X(f) \
    if (name == #f) return &f;
    VEXO_PAYROLL_SETTINGS(X)
#undef X
    return nullptr;
}

namespace {

// The key of a line's need of a field: the field, and where the line's amount lies in the month.
std::string lacking_key(const Month& m, std::string_view field, const Decimal& need) {
    const auto* p = reinterpret_cast<const char*>(&need);
    const auto* b = reinterpret_cast<const char*>(&m);
    std::string key(field);
    if (p >= b && p < b + sizeof(Month)) key += "@" + std::to_string(p - b);
    return key;
}

}  // namespace

bool setting_given(Month& m, const Rules& r, std::string_view field, const Decimal& need) {
    const std::string key = lacking_key(m, field, need);
    if (need.is_zero() || !r.blank_settings.contains(field)) {
        m.w.lacking.erase(key);
        return true;
    }
    m.w.lacking.insert(key);
    return false;
}

void setting_not_needed(Month& m, std::string_view field, const Decimal& need) { m.w.lacking.erase(lacking_key(m, field, need)); }

Decimal charge_of(Month& m, const Rules& r, const Decimal& base, std::string_view field) {
    if (!setting_given(m, r, field, base) || base.is_zero()) return Decimal();
    const Decimal* rate = r.settings.field(field);
    return rate ? szazalek(base, *rate) : Decimal();
}

std::set<std::string, std::less<>> lacking_fields(const Month& m) {
    std::set<std::string, std::less<>> out;
    for (const std::string& k : m.w.lacking) out.insert(k.substr(0, k.find('@')));
    return out;
}

bool family_row_given(Month& m, const Rules& r, size_t row) {
    if (row >= r.family.size() || !r.family[row].blank) {
        m.w.lacking.erase("csalkedv");
        return true;
    }
    m.w.lacking.emplace("csalkedv");
    return false;
}

namespace {

// The generation the year table names.
const Generation* generation_of(years::Generacio g) {
    using G = years::Generacio;
    switch (g) {
        case G::Nincs: return nullptr;
        case G::G2001: return &generation_2001();
        case G::G2001_2003: return &generation_2001_2003();
        case G::G2004_2005: return &generation_2004_2005();
        case G::G2004_2006: return &generation_2004_2006();
        case G::G2007: return &generation_2007();
        case G::G2008: return &generation_2008();
        case G::G2009: return &generation_2009();
        case G::G2010: return &generation_2010();
        case G::G2011: return &generation_2011();
        case G::G2012: return &generation_2012();
        case G::G2013_2014: return &generation_2013_2014();
    }
    return nullptr;
}

// The switches of every payroll year; the generation is the year table's.
std::map<int, YearRules> all_year_rules() {
    const YearRules y2011{.year = 2011,
                                 .wage_box = "alkalm.alapber",
                                 .pension_first = true,
                                 .fixed_disability_allowance = true,
                                 .wage_on_employee = true,
                                 .tax_credit = true,
                                 .fund_return = true};
    const YearRules y2012{.year = 2012,
                                 .wage_box = "alkalm.alapber",
                                 .pension_first = true,
                                 .preservation_allowance = true,
                                 .fixed_disability_allowance = true,
                                 .wage_on_employee = true,
                                 .refusal_keeps_amount = true};
    const YearRules y2013{.year = 2013,
                                 .wage_box = "alapber",
                                 .family_contribution_allowance = false,
                                 .pension_first = true,
                                 .preservation_allowance = true,
                                 .fixed_disability_allowance = true,
                                 .compensation = true,
                                 .absence_fee_correction = false,
                                 .frame_check = false,
                                 .own_divisor_mode = true,
                                 .wage_on_employee = true};
    const YearRules y2014{.year = 2014,
                                 .wage_box = "besorber",
                                 .family_contribution_allowance = true,
                                 .pension_first = false,
                                 .preservation_allowance = false,
                                 .fixed_disability_allowance = false,
                                 .compensation = false,
                                 .absence_fee_correction = true,
                                 .frame_check = true,
                                 .own_divisor_mode = false,
                                 .wage_on_employee = false};
    // 2004-2006: the paged form.
    const YearRules y2006{.year = 2006,
                                 .wage_box = "alkalm.alapber",
                                 .wage_on_employee = true,
                                 .eho_by_hours = true,
                                 .september_switch = true};
    // 2001-2003: the one-page form; the years to 2001 without the status flags.
    const YearRules y2001{.year = 2001,
                                 .wage_box = "alkalm.alapber",
                                 .wage_on_employee = true};
    const YearRules y2002{.year = 2002,
                                 .wage_box = "alkalm.alapber",
                                 .wage_on_employee = true,
                                 .status_flags = true,
                                 .fund_split_by_code = true,
                                 .sick_pay_exempt = true,
                                 .accident_by_status = true,
                                 .eho_exit_cut = true,
                                 .certified_absence_paid = true};
    const YearRules y2003 = [&] {
        YearRules y = y2002;
        y.year = 2003;
        return y;
    }();
    // 2010.
    const YearRules y2010{.year = 2010,
                                 .wage_box = "alkalm.alapber",
                                 .wage_on_employee = true,
                                 .tax_credit = true,
                                 .casual_as_member = true,
                                 .credit_on_tax_base = true};
    // 2007-2009: one generation, the years' differences as switches.
    const YearRules y2007{.year = 2007, .wage_box = "alkalm.alapber",
                                 .wage_on_employee = true, .refusal_keeps_amount = true,
                                 .suspension_tnh = true, .bases_2008 = true, .service_percent = true,
                                 .supplementary_credit = true, .year_of_365 = true};
    const YearRules y2008{.year = 2008, .wage_box = "alkalm.alapber",
                                 .wage_on_employee = true, .refusal_keeps_amount = true,
                                 .suspension_tnh = true, .bases_2008 = true, .early_retirement = true,
                                 .declaration_credit_only = true};
    const YearRules y2009{.year = 2009, .wage_box = "alkalm.alapber",
                                 .wage_on_employee = true, .refusal_keeps_amount = true,
                                 .july_2009 = true, .early_retirement = true};
    // 2004-2005: the paged form of 2006 without its additions; 2005 scales the EHO by the hours.
    const YearRules y2004{.year = 2004,
                                 .wage_box = "alkalm.alapber",
                                 .wage_on_employee = true,
                                 .paged_2004 = true};
    const YearRules y2005 = [&] {
        YearRules y = y2004;
        y.year = 2005;
        y.eho_by_hours = true;
        return y;
    }();
    std::map<int, YearRules> out;
    for (YearRules y : {y2001, y2002, y2003, y2004, y2005, y2006, y2007, y2008, y2009, y2010, y2011, y2012, y2013, y2014}) {
        const years::Ev* e = years::ev(y.year);
        y.generation = e ? generation_of(e->generacio) : nullptr;
        out.emplace(y.year, y);
    }
    return out;
}

}  // namespace

const YearRules* year_rules(int ev) {
    static const std::map<int, YearRules> rules = all_year_rules();
    const years::Ev* e = years::ev(ev);
    if (!e) return nullptr;
    // A year of a generation without switches of its own follows the nearest earlier year of its
    // generation that has them (a year added to the table computes as the year before).
    for (int y = e->berev; y >= years::tabla().front().ev; --y) {
        const years::Ev* r = years::ev(y);
        if (!r || r->generacio != e->generacio) break;
        if (auto it = rules.find(y); it != rules.end()) return it->second.generation ? &it->second : nullptr;
    }
    return nullptr;
}

// 2010 January leavers: the month of 2010 with the contributions of 2009 (the casual worker is an
// ordinary employee; the credit limit is 2009's, asked by y0709::save_questions).
const YearRules& leavers_rules_2010() {
    static const YearRules y{.year = 2010,
                             .generation = &generation_2010_leavers(),
                             .wage_box = "alkalm.alapber",
                             .wage_on_employee = true,
                             .july_2009 = true,
                             .early_retirement = true,
                             .leavers_2009 = true};
    return y;
}

Decimal szocho_rate(int year, int month, const Decimal& tbszaz) {
    if (year == 2019) return month <= 6 ? Decimal::from_parts(195, 1) : Decimal::from_parts(175, 1);
    return tbszaz;
}

}  // namespace vexo::payroll
