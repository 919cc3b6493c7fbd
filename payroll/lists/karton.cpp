#include "payroll/lists/karton.h"
#include "payroll/lists/mezok.h"

#include <unordered_map>

#include "platform/core/whole.h"
#include "shell/helpers.h"

namespace vexo::payroll::lists {

using shell::text::trim;
using table::Cursor;

namespace {


// The employee's records of months 1-12 of a table, each with its month.
template <typename F>
Status rekordjai(Cursor& c, const Decimal& sorsz, F&& f) {
    const table::Schema& s = c.schema();
    const int fho = s.find("ho"), fs = s.find("sorsz");
    VEXO_TRY(c.set_order(""));
    VEXO_TRY(c.go_top());
    while (!c.eof()) {
        table::Record r = c.record();
        const int64_t ho = vexo::int_of(szam_of(mezo(r, fho)));
        if (ho >= 1 && ho <= 12 && szam_of(mezo(r, fs)) == sorsz) f(r, int(ho));
        VEXO_TRY(c.skip());
    }
    return {};
}

Sor osszegsor(const char* nev, const char* fejlec) {
    Sor s;
    s.megnev = nev;
    s.bszlaszam = fejlec;
    s.osszegsor = true;
    return s;
}

}  // namespace

Result<std::vector<Sor>> karton(Forrasok& f, const Decimal& sorsz, const std::string& sablon, Uzenetek& u) {
    std::vector<Sor> sorok;
    // 1-2. Attendance.
    const std::pair<const char*, const char*> jelenlet[] = {
        {"Ledolgozott napok", "ledolgnap"}, {"Fizetett ünnep", "fizunnepn"}, {"Fizetett szabadság", "nemtnap"},
        {"Fizetett igazolt távollét", "fizigtavn"}, {"Betegszabadság", "bszn"}, {"Kieső idő", "tappenzn"}};
    std::vector<int> fj;
    for (const auto& [nev, m] : jelenlet) {
        Sor s;
        s.megnev = nev;
        s.bszlaszam = kJelenlet;
        sorok.push_back(std::move(s));
        fj.push_back(f.ber->schema().find(m));
    }
    VEXO_TRY(rekordjai(*f.ber, sorsz, [&](const table::Record& r, int ho) {
        for (size_t i = 0; i < fj.size(); ++i) {
            const Decimal d = szam_of(mezo(r, fj[i]));
            sorok[i].h[size_t(ho - 1)] += d;
            sorok[i].osszeg += d;
        }
    }));
    sorok.push_back(osszegsor("Napok száma összesen", kJelenlet));
    osszesit(sorok, 0, 5);

    // 3-4. Income and fringe benefits of the employee, with their sum rows.
    const size_t gen_tol = sorok.size();
    VEXO_TRY(generalt_sorok(sorok, f, [sorsz](const Decimal& s) { return s == sorsz; }));
    bool juttatas = false;
    for (size_t i = gen_tol; i < sorok.size(); ++i) {
        sorok[i].bszlaszam = juttatas ? kJuttatasok : kJovedelmek;
        if (sorok[i].osszegsor) juttatas = true;
    }

    // 5. The template's taxes and contributions.
    const size_t elso = sorok.size();
    if (sablon_hozzafuz(sorok, f, sablon, u)) VEXO_TRY(karton_ertekeles(sorok, elso, f, sorsz, sablon, u));
    const size_t kif_tol = sorok.size() >= elso + 3 ? sorok.size() - 3 : elso;

    // 6-7. Payments: the deductions by name over the whole card.
    std::unordered_map<std::string, size_t> nevek;
    for (size_t i = 0; i < sorok.size(); ++i) nevek.emplace(trim(sorok[i].megnev), i);
    auto levonas = [&](const table::Record& r, const table::Schema& s, int tol, int ig, int ho) {
        for (int i = tol; i <= ig; ++i) {
            const Decimal o = szam_of(mezo(r, s.find("leo" + std::to_string(i))));
            if (o.is_zero()) continue;
            const std::string nev = trim(szoveg_of(mezo(r, s.find("lejn" + std::to_string(i)))));
            auto it = nevek.find(nev);
            size_t hol;
            if (it == nevek.end()) {
                Sor x;
                sorok.push_back(std::move(x));
                hol = sorok.size() - 1;
                nevek.emplace(nev, hol);
            } else {
                hol = it->second;
            }
            sorok[hol].megnev = nev;
            sorok[hol].bszlaszam = kKifizetesek;
            sorok[hol].h[size_t(ho - 1)] += o;
            sorok[hol].osszeg += o;
        }
    };
    VEXO_TRY(rekordjai(*f.ber, sorsz, [&](const table::Record& r, int ho) { levonas(r, f.ber->schema(), 1, 3, ho); }));
    if (f.berjov)
        VEXO_TRY(rekordjai(*f.berjov, sorsz, [&](const table::Record& r, int ho) { levonas(r, f.berjov->schema(), 4, 6, ho); }));
    sorok.push_back(osszegsor("Kifizetések összesen", kKifizetesek));
    if (sorok.size() >= 2 && kif_tol <= sorok.size() - 2) osszesit(sorok, kif_tol, sorok.size() - 2);

    // 8. Zero rows go, sum rows too.
    std::vector<Sor> maradt;
    for (Sor& s : sorok)
        if (!s.osszeg.is_zero()) maradt.push_back(std::move(s));
    return maradt;
}

}  // namespace vexo::payroll::lists
