#include "payroll/month/nyjfhat_atadas.h"

#include "platform/core/whole.h"

namespace vexo::payroll {

namespace {

constexpr size_t kErtekek = 8;

}  // namespace

std::vector<Value> NyjfhatAtadas::ertekek() const {
    const CeilingInput& c = ceiling;
    return {Value(c.from),          Value(c.to),          Value(Decimal(c.absent_days)), Value(c.pension_so_far),
            Value(c.pension_month), Value(c.fund_so_far), Value(c.fund_month),           Value(c.mnykod)};
}

Result<NyjfhatAtadas> NyjfhatAtadas::ertekekbol(const std::vector<Value>& args) {
    auto hibas = [] {
        return Error(ErrorKind::Invalid, "A nyugdíjjárulék felső határának ablaka nem a bérszámfejtés adataival nyílt meg.");
    };
    if (args.size() != kErtekek) return hibas();
    for (size_t i : {0, 1})
        if (args[i].type() != ValueType::Date) return hibas();
    for (size_t i = 2; i < 7; ++i)
        if (!args[i].is_numeric()) return hibas();
    if (!args[7].is_text()) return hibas();
    NyjfhatAtadas a;
    CeilingInput& in = a.ceiling;
    in.from = args[0].date();
    in.to = args[1].date();
    in.absent_days = int(int_of(args[2].as_decimal()));
    in.pension_so_far = args[3].as_decimal();
    in.pension_month = args[4].as_decimal();
    in.fund_so_far = args[5].as_decimal();
    in.fund_month = args[6].as_decimal();
    in.mnykod = args[7].text();
    return a;
}

}  // namespace vexo::payroll
