#include "taxforms/olvaso.h"

#include <algorithm>
#include <numeric>

#include "platform/table/fields.h"
#include "shell/helpers.h"

namespace vexo::taxforms {

namespace {
const Value kNull;
}

const Value& Rekordok::get(size_t i, std::string_view mezo) const {
    for (size_t k = 0; k < mezok_.size(); ++k)
        if (mezok_[k] == mezo) return sorok_[i][k];
    return kNull;
}

void Rekordok::szam_szerint(std::string_view mezo) {
    std::vector<size_t> idx(sorok_.size());
    std::iota(idx.begin(), idx.end(), 0);
    std::stable_sort(idx.begin(), idx.end(), [&](size_t a, size_t b) { return szam(get(a, mezo)) < szam(get(b, mezo)); });
    std::vector<std::vector<Value>> s;
    std::vector<uint32_t> r;
    for (size_t i : idx) {
        s.push_back(std::move(sorok_[i]));
        r.push_back(recnos_[i]);
    }
    sorok_ = std::move(s);
    recnos_ = std::move(r);
}

Decimal szam(const Value& v) { return table::decimal_of(v); }

std::string szoveg(const Value& v) { return table::trimmed_of(v); }

Date datum(const Value& v) { return table::date_of(v); }

bool egyenlo(const Value& a, const Value& b) {
    if (a.is_numeric() || b.is_numeric()) return a.is_numeric() && b.is_numeric() && szam(a) == szam(b);
    if (a.is_text() || b.is_text()) return szoveg(a) == szoveg(b) && (a.is_text() || a.is_null()) && (b.is_text() || b.is_null());
    if (a.type() == ValueType::Date || b.type() == ValueType::Date) return datum(a) == datum(b);
    return a == b;
}

Value mezoje(const table::Cursor* c, std::string_view mezo) {
    if (!c || c->eof() || c->field_index(mezo) < 0) return Value();
    auto v = c->get(mezo);
    return v ? *v : Value();
}

Result<Rekordok> rekordok(const table::Cursor& tabla, std::string_view kulcs, const Value& ertek,
                          std::vector<std::string> mezok, std::string_view sorrend) {
    auto c = tabla.again();
    if (!c) return c.error();
    if (!sorrend.empty()) VEXO_TRY(c->set_order(sorrend));
    std::vector<int> cols;
    for (const auto& m : mezok) cols.push_back(c->field_index(m));
    int key = kulcs.empty() ? -1 : c->field_index(kulcs);
    Rekordok out(std::move(mezok));
    if (!kulcs.empty() && key < 0) return out;  // a table without the key column holds nobody's records
    Value v;
    VEXO_TRY(c->go_top());
    while (!c->eof()) {
        bool take = key < 0;
        if (!take) {
            auto k = c->get(key);
            if (!k) return k.error();
            take = egyenlo(*k, ertek);
        }
        if (take) {
            std::vector<Value> values;
            values.reserve(cols.size());
            for (int col : cols) {
                if (col < 0) {
                    values.emplace_back();
                    continue;
                }
                auto x = c->get(col);
                if (!x) return x.error();
                values.push_back(std::move(*x));
            }
            out.add(c->recno(), std::move(values));
        }
        VEXO_TRY(c->skip());
    }
    return out;
}

Status rekordonkent(const table::Cursor& tabla, const std::function<Status(const table::Record&, uint32_t recno)>& f) {
    auto c = tabla.again();
    if (!c) return c.error();
    Status st = c->go_top();
    for (; st.ok() && !c->eof(); st = c->skip()) VEXO_TRY(f(c->record(), c->recno()));
    return st;
}

}  // namespace vexo::taxforms
