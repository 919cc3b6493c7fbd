#include "payrollcore/computation/month.h"

#include <vector>

#include "platform/core/letters.h"

namespace vexo::payroll {

Decimal* FieldRef::number(Month& m) const {
    if (ber_number) return &(m.ber.*ber_number);
    if (berjov_number) return &(m.berjov.*berjov_number);
    return nullptr;
}

std::string* FieldRef::text(Month& m) const {
    if (ber_text) return &(m.ber.*ber_text);
    if (berjov_text) return &(m.berjov.*berjov_text);
    return nullptr;
}

const Decimal* FieldRef::number(const Month& m) const {
    if (ber_number) return &(m.ber.*ber_number);
    if (berjov_number) return &(m.berjov.*berjov_number);
    return nullptr;
}

const std::string* FieldRef::text(const Month& m) const {
    if (ber_text) return &(m.ber.*ber_text);
    if (berjov_text) return &(m.berjov.*berjov_text);
    return nullptr;
}

namespace {

std::vector<FieldRef> make_fields() {
    std::vector<FieldRef> v;
    auto ber_name = [](std::string_view member) -> std::string_view {
        return member == "osszeslev" ? std::string_view("összeslev") : member;
    };
#define X(f) v.push_back({FieldRef::Table::Ber, ber_name(#f), &Ber::f, nullptr, nullptr, nullptr});
    VEXO_BER_NUMBERS(X)
#undef X
#define X(f) v.push_back({FieldRef::Table::Ber, #f, nullptr, &Ber::f, nullptr, nullptr});
    VEXO_BER_TEXTS(X)
#undef X
#define X(f) v.push_back({FieldRef::Table::Ber, #f, nullptr, nullptr, nullptr, nullptr, &Ber::f});
    VEXO_BER_FLAGS(X)
#undef X
#define X(f) v.push_back({FieldRef::Table::Berjov, #f, nullptr, nullptr, &Berjov::f, nullptr});
    VEXO_BERJOV_NUMBERS(X)
#undef X
#define X(f) v.push_back({FieldRef::Table::Berjov, #f, nullptr, nullptr, nullptr, &Berjov::f});
    VEXO_BERJOV_TEXTS(X)
#undef X
    return v;
}

}  // namespace

std::span<const FieldRef> fields() {
    static const std::vector<FieldRef> all = make_fields();
    return all;
}

bool same_stored(const Month& a, const Month& b) {
    for (const FieldRef& f : fields()) {
        if (f.is_flag()) {
            if (*f.flag(a) != *f.flag(b)) return false;
        } else if (f.is_number()) {
            if (*f.number(a) != *f.number(b)) return false;
        } else if (*f.text(a) != *f.text(b)) {
            return false;
        }
    }
    return true;
}

const FieldRef* find_field(std::string_view name) {
    const std::string key = upper_case(name);
    for (const FieldRef& f : fields())
        if (upper_case(f.name) == key) return &f;
    return nullptr;
}

#define VEXO_LINE(n) {&Berjov::jc##n, &Berjov::jcn##n, &Berjov::jovtip##n, &Berjov::ora##n, &Berjov::nap##n, &Berjov::jov##n, nullptr, nullptr, nullptr}
#define VEXO_ACTIVITY_LINE(n) {&Berjov::jc##n, &Berjov::jcn##n, &Berjov::jovtip##n, nullptr, nullptr, &Berjov::jov##n, &Berjov::bev##n, &Berjov::ktg##n, &Berjov::ktgtip##n}
const std::array<IncomeLine, 12> kIncomeLines = {{
    VEXO_LINE(01), VEXO_LINE(02), VEXO_LINE(03), VEXO_LINE(04), VEXO_LINE(05), VEXO_LINE(06),
    VEXO_LINE(07), VEXO_LINE(08), VEXO_LINE(09), VEXO_LINE(10), VEXO_ACTIVITY_LINE(11), VEXO_ACTIVITY_LINE(12),
}};
#undef VEXO_LINE
#undef VEXO_ACTIVITY_LINE

const std::array<BenefitLine, 6> kBenefitLines = {{
    {&Ber::naj1, &Ber::najn1, &Ber::nao1, &Ber::npt1},
    {&Ber::naj2, &Ber::najn2, &Ber::nao2, &Ber::npt2},
    {&Ber::naj3, &Ber::najn3, &Ber::nao3, &Ber::npt3},
    {&Ber::nnaj1, &Ber::nnajn1, &Ber::nnao1, &Ber::nnpt1},
    {&Ber::nnaj2, &Ber::nnajn2, &Ber::nnao2, &Ber::nnpt2},
    {&Ber::nnaj3, &Ber::nnajn3, &Ber::nnao3, &Ber::nnpt3},
}};

const std::array<DeductionLine, 3> kDeductionLines = {{
    {&Ber::lej1, &Ber::lejn1, &Ber::leo1, &Ber::levkedv1, &Ber::levkuld1},
    {&Ber::lej2, &Ber::lejn2, &Ber::leo2, &Ber::levkedv2, &Ber::levkuld2},
    {&Ber::lej3, &Ber::lejn3, &Ber::leo3, &Ber::levkedv3, &Ber::levkuld3},
}};

void clear_income_line(Berjov& j, int line) {
    const IncomeLine& l = kIncomeLines[line];
    j.*l.jc = "";
    j.*l.jcn = "";
    j.*l.jovtip = "";
    j.*l.jov = 0;
    if (l.ora) j.*l.ora = 0;
    if (l.nap) j.*l.nap = 0;
    if (l.bev) {
        j.*l.bev = 0;
        j.*l.ktg = 0;
        j.*l.ktgtip = "";
    }
}

void clear_deduction_line(Month& m, int line) {
    const DeductionLine& l = kDeductionLines[size_t(line)];
    m.ber.*l.code = "";
    m.ber.*l.name = "";
    m.ber.*l.amount = 0;
    m.ber.*l.beneficiary = "";
    m.ber.*l.address = "";
    if (line == 0) m.w.lesz1 = 0;
    if (line == 1) m.w.lesz2 = 0;
}

}  // namespace vexo::payroll
