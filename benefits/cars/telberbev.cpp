#include "benefits/cars/telberbev.h"

#include <algorithm>

#include "benefits/cars/telszamol.h"
#include "payroll/tabla.h"
#include "platform/table/fields.h"
#include "shell/helpers.h"

namespace vexo::benefits::cars {

using payroll::int_of;
using payroll::number_of;
using payroll::text_of;

TelLeiras tel_leiras(std::string_view nev, int ev) {
    TelLeiras l;
    l.nev = std::string(nev);
    if (nev == "repiberbev12") {
        l.tabla = "repiber.dbf";
        l.cim = "Reprezentáció, üzleti ajándék";
        l.urlap = "repiberb12";
        l.karton = "repiberkart12";
        l.oszlopok = {{"SZJA alap", "aszjaossz"}, {"SZJA", "szjaossz"},
                      {tel_eho_oszlop(ev), "eho"}, {"Összes adó", "osszeslev"}};
        return l;
    }
    l.tabla = "telber.dbf";
    l.cim = "Cégtelefon járulékok nyilvántartása";
    l.urlap = tel_urlap(ev);
    l.oszlopok = {{"Számla összege", "bruttossz"}, {"SZJA alap", "aszjaossz"}, {"SZJA", "szjaossz"}};
    l.karton = tel_karton(l.urlap);
    if (l.urlap == "telberb11") {
        l.oszlopok.push_back({tel_eho_oszlop(ev), "tbossz"});
    } else {
        l.oszlopok.push_back({"TB jár.", "tbossz"});
        if (tel_munkaadoi(l.urlap)) l.oszlopok.push_back({"Munkaadói jár.", "madjossz+madjossz2"});
    }
    l.oszlopok.push_back({"Összes adó", "osszeslev"});
    return l;
}

Result<Telberbev> Telberbev::open(std::filesystem::path konyvek, TelLeiras l) {
    Telberbev b;
    b.konyvek_ = std::move(konyvek);
    b.l_ = std::move(l);
    VEXO_TRY(b.ujraolvas());
    return b;
}

Status Telberbev::ujraolvas() {
    honapok_.clear();
    auto c = payroll::open_table(konyvek_ / l_.tabla, table::OpenMode::Shared, "a hónapok nem nyithatók meg");
    if (!c) return c.error();
    VEXO_TRY(c->go_top());
    while (!c->eof()) {
        const table::Record r = c->record();
        TelSor s;
        s.ho = int_of(r, "ho");
        s.honev = table::trimmed_of(r, "honev");
        for (const auto& [fejlec, mezo] : l_.oszlopok) {
            // A column may show the sum of fields ("madjossz+madjossz2").
            Decimal d;
            for (size_t i = 0; i <= mezo.size();) {
                const size_t j = std::min(mezo.find('+', i), mezo.size());
                d += number_of(r, mezo.substr(i, j - i));
                i = j + 1;
            }
            s.ertekek.push_back(d);
        }
        honapok_.push_back(std::move(s));
        VEXO_TRY(c->skip());
    }
    std::stable_sort(honapok_.begin(), honapok_.end(), [](const TelSor& a, const TelSor& b) { return a.ho < b.ho; });
    return {};
}

int Telberbev::ho(int sor) const { return sor >= 0 && sor < int(honapok_.size()) ? honapok_[size_t(sor)].ho : 0; }

Result<bool> Telberbev::torles(int sor, bool kerdez, shell::Prompter& p) {
    const int h = ho(sor);
    if (!h) return false;
    if (kerdez && !p.question(shell::Ikon::Hiba, "Törlés", "Biztos benne?", false)) return false;
    auto c = payroll::open_table(konyvek_ / l_.tabla, table::OpenMode::Shared, "a hónapok nem nyithatók meg");
    if (!c) return c.error();
    auto talalt = c->locate([h](const table::Record& r) { return int_of(r, "ho") == h; });
    if (!talalt) return talalt.error();
    if (*talalt) {
        if (auto st = c->delete_record(); !st.ok()) {
            p.message(shell::Ikon::Figyelmeztetes, "Törlés",
                      st.error().kind == ErrorKind::Locked
                          ? "A(z) " + shell::honap(h) + " hónapot most más felhasználó szerkeszti, ezért nem törölhető."
                          : st.error().message);
            return false;
        }
    }
    VEXO_TRY(ujraolvas());
    return true;
}

}  // namespace vexo::benefits::cars
