#include "taxforms/export.h"

#include <algorithm>
#include <map>
#include <optional>

#include "platform/table/fields.h"
#include "shell/mdf.h"

namespace vexo::taxforms {

namespace {

// One line of a row with its value, as the row's type writes it.
void line(shell::ImpFajl& f, const Mezo& m, const std::string& id, const Value& v, Nulla nulla) {
    if (m.field_type == 'L') return;
    if (m.szam()) {
        Decimal n = v.is_numeric() ? v.as_decimal() : Decimal(0);
        if (n.round(0).is_zero() && nulla == Nulla::Kihagy) return;
        f.osszeg(id, n, nulla == Nulla::Nulla);
    } else if (m.field_type == 'D') {
        f.datum(id, v.type() == ValueType::Date ? v.date() : Date());
    } else if (m.azonosito()) {
        f.azonosito(id, table::text_of(v));
    } else {
        f.szoveg(id, table::text_of(v));
    }
}

}  // namespace

Status kodok_egyszer(const std::vector<Mezo>& mezok) {
    std::map<std::string, const Mezo*> kie;
    for (const Mezo& m : mezok) {
        if (m.abev.empty() || m.field_name.empty() || m.field_type == 'L') continue;
        auto [it, uj] = kie.emplace(m.abev, &m);
        if (uj) continue;
        return Error(ErrorKind::Conflict, "A(z) " + m.abev + " mezőazonosítót a nyomtatvány két mezője kapta (" +
                                              it->second->field_name + ", " + m.field_name +
                                              "): egy azonosító egy mezőé, ezért az import fájl nem készül el. Töltse be "
                                              "újra a mezőazonosítókat az Alapadatok menü „" + shell::kMdfMenupont + "” pontjában.");
    }
    return {};
}

bool van_abev(const std::vector<Mezo>& mezok) {
    return std::any_of(mezok.begin(), mezok.end(), [](const Mezo& m) { return !m.abev.empty(); });
}

std::string lapindex(std::string_view abev, int lap) {
    std::string s(abev);
    auto at = s.find("[1]");
    if (at != std::string::npos) s.replace(at, 3, "[" + std::to_string(std::max(lap, 1)) + "]");
    return s;
}

Status egylapos(shell::ImpFajl& f, const std::vector<Mezo>& mezok, const table::Cursor& rekord, Nulla nulla) {
    VEXO_TRY(kodok_egyszer(mezok));
    for (const Mezo& m : mezok) {
        if (m.abev.empty() || m.field_name.empty()) continue;
        auto v = rekord.get(m.field_name);
        if (!v) return v.error();
        line(f, m, m.abev, *v, nulla);
    }
    return {};
}

Status sorok(shell::ImpFajl& f, const std::vector<Mezo>& mezok, const Sorok& s) {
    VEXO_TRY(kodok_egyszer(mezok));
    for (const Mezo& m : mezok) {
        if (m.abev.empty() || m.field_name.empty() || m.field_type == 'L') continue;
        const std::string id = s.lapszam ? lapindex(m.abev, s.lapszam(m.oldal)) : m.abev;
        const Value v = s.ertek(m);
        if (m.szam()) {
            const Decimal n = v.is_numeric() ? v.as_decimal() : Decimal(0);
            if (n.round(0).is_zero()) {
                if (s.nulla_is && s.nulla_is(m, id)) {
                    f.osszeg(id, Decimal(0), true);
                    continue;
                }
                if (s.nulla == Nulla::Kihagy) continue;
            }
            f.osszeg(id, n, s.nulla == Nulla::Nulla);
        } else if (m.field_type == 'D') {
            const Date d = v.type() == ValueType::Date ? v.date() : Date();
            if (d.is_empty() && !s.uresek) continue;
            f.datum(id, d);
        } else {
            std::string t = table::text_of(v);
            while (!t.empty() && t.back() == ' ') t.pop_back();
            size_t b = 0;
            while (b < t.size() && t[b] == ' ') ++b;
            if (b == t.size() && !s.uresek) continue;
            if (m.azonosito()) f.azonosito(id, t);
            else f.szoveg(id, t);
        }
    }
    return {};
}

Status kotegelt(shell::ImpFajl& f, const std::vector<Mezo>& mezok, const table::Cursor& rekord, const Kotegelt& k,
                Nulla nulla) {
    VEXO_TRY(kodok_egyszer(mezok));
    std::optional<table::Cursor> other;  // reads the person's other records without moving `rekord`
    for (const Mezo& m : mezok) {
        if (m.abev.empty() || m.field_name.empty()) continue;
        std::string id = lapindex(m.abev, k.lapszam ? k.lapszam(m.oldal) : 1);
        Value v;
        if (m.szam() && (m.xml1 == "S" || m.xml1 == "M") && !k.szemely.empty()) {
            if (!other) {
                auto a = rekord.again();
                if (!a) return a.error();
                other.emplace(std::move(*a));
            }
            int col = other->field_index(m.field_name);
            if (col < 0) return Error(ErrorKind::NotFound, other->schema().where() + ": nincs ilyen mező: " + m.field_name);
            Decimal acc(0);
            bool first = true;
            for (uint32_t recno : k.szemely) {
                VEXO_TRY(other->go_to(recno));
                auto x = other->get(col);
                if (!x) return x.error();
                Decimal n = x->is_numeric() ? x->as_decimal() : Decimal(0);
                if (m.xml1 == "S")
                    acc = acc + n;
                else if (first || acc < n)
                    acc = n;
                first = false;
            }
            v = Value(acc);
        } else {
            auto x = rekord.get(m.field_name);
            if (!x) return x.error();
            v = std::move(*x);
        }
        line(f, m, id, v, nulla);
    }
    return {};
}

}  // namespace vexo::taxforms
