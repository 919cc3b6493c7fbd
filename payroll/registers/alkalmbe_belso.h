#pragma once
// Pieces the register's source files share (alkalmbe.cpp, alkalmbe_leiras.cpp, alkalmbe09.cpp):
// the field descriptions' builders and the code-table look-up.

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/table/cursor.h"
#include "shell/fields.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/torzs.h"

namespace vexo::payroll::alkbelso {

using shell::Elemek;
using shell::Mikor;
using shell::TorzsMezo;
using shell::Vezerlo;
using table::Cursor;

// The register's table, the employees of the books `g.ktar`.
std::string alkalm_tabla(const shell::Globals& g);

inline Value N(int n) { return Value(Decimal(n)); }
inline Value T(const char* s) { return Value(std::string(s)); }

// A code table's row whose `kod` equals the code (blanks at both ends ignored on both sides).
inline std::optional<std::string> keres(Cursor* c, const char* kodmezo, const char* nevmezo, std::string_view kod) {
    if (!c) return std::nullopt;
    const std::string k = shell::text::trim(kod);
    auto found = c->locate([&](const table::Record& r) {
        auto v = r.get(kodmezo);
        return v && v->is_text() && shell::text::trim(v->text()) == k;
    });
    if (!found || !*found) return std::nullopt;
    return shell::field_text(*c, nevmezo);
}

// The first row, in the cursor's order, whose trimmed code begins with the trimmed entry (the
// entry reaches only as far as it is typed: longer than a code it never matches): its name.
inline std::optional<std::string> elotaggal(Cursor* c, const char* kodmezo, const char* nevmezo, std::string_view kod) {
    if (!c) return std::nullopt;
    const std::string k = shell::text::trim(kod);
    Status st = c->go_top();
    for (; st.ok() && !c->eof(); st = c->skip()) {
        auto v = c->get(kodmezo);
        if (v && v->is_text() && shell::text::trim(v->text()).starts_with(k)) return shell::field_text(*c, nevmezo);
    }
    return std::nullopt;
}

inline Elemek kodlista(Cursor* c, const char* nev, const char* kod, bool szam = false) {
    Elemek e;
    if (!c || !c->go_top().ok()) return e;
    for (; !c->eof();) {
        std::string k = shell::field_text(*c, kod);
        Value v = szam ? Value(Decimal(std::atoi(k.c_str()))) : Value(k);
        e.emplace_back(shell::field_text(*c, nev), v);
        if (!c->skip().ok()) break;
    }
    return e;
}

inline TorzsMezo mezo(const char* f, const char* cap, int lap, Vezerlo v = Vezerlo::Szoveg, const char* mask = "") {
    TorzsMezo m(f, cap, v, mask);
    m.lap = lap;
    m.hianyozhat = true;
    if (v == Vezerlo::Szoveg) m.formatum = "K";
    return m;
}

inline TorzsMezo soha(const char* f, const char* cap, int lap) {
    TorzsMezo m = mezo(f, cap, lap);
    m.mikor = Mikor::Soha;
    return m;
}

inline TorzsMezo kod(const char* f, const char* cap, int lap, const char* mask, const char* picker, int arg = 0) {
    TorzsMezo m = mezo(f, cap, lap, Vezerlo::Szoveg, mask);
    m.kodkiv = picker;
    if (arg) m.kodkiv_arg = {N(arg)};
    m.formatum = "K!";
    return m;
}

inline TorzsMezo mellette(TorzsMezo m) {
    m.uj_sor = false;
    return m;
}

inline const char* const kDatumok[] = {"nypbelep", "onypbelep", "mvkiegsz", "makiegsz", "korkedvmk"};


}  // namespace vexo::payroll::alkbelso
