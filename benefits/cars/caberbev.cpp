/*
 * Keeps the car list, the chosen car and that car's stored months, and decides which computation
 * may be opened or deleted. Choosing a car reads its months from the table and sorts them, and the
 * rules for the next and the last month depend on that order. `szamfejtes` and `modositas` change
 * nothing: they only answer which form to open, for which month and in which mode. After a change
 * to the table, the months must be read again through `valaszt` or `ujraolvas`.
 */
#include "benefits/cars/caberbev.h"

#include <algorithm>

#include "benefits/cars/catablak.h"
#include "payroll/tabla.h"
#include "platform/table/fields.h"
#include "shell/helpers.h"

namespace vexo::benefits::cars {

using payroll::int_of;
using payroll::number_of;
using payroll::text_of;

Result<Caberbev> Caberbev::open(std::filesystem::path konyvek, int ev) {
    Caberbev r;
    r.konyvek_ = std::move(konyvek);
    r.ev_ = ev;
    VEXO_TRY(r.ujraolvas(true));
    return r;
}

Status Caberbev::ujraolvas(bool elso) {
    // Copied before the list is replaced, because `jarmu()` points into `autok_`.
    const std::string volt = !elso && jarmu() ? jarmu()->rendszam : std::string();
    auto a = cars::autok(konyvek_);
    if (!a) return a.error();
    autok_ = std::move(*a);
    // The first car is the fallback when the former one is gone, and -1 stands for an empty list.
    int i = autok_.empty() ? -1 : 0;
    for (size_t k = 0; k < autok_.size() && !volt.empty(); ++k)
        if (autok_[k].rendszam == volt) i = int(k);
    return valaszt(i);
}

Status Caberbev::valaszt(int i) {
    // Cleared before anything can fail, so after an error the previous car's months are not shown
    // under the new one.
    honapok_.clear();
    szamf_ = false;
    akt_ = i >= 0 && i < int(autok_.size()) ? i : -1;
    if (akt_ < 0) return {};
    auto c = payroll::open_table(konyvek_ / kCaber, table::OpenMode::Shared, "a cégautó-járulékok nem nyithatók meg");
    if (!c) return c.error();
    const std::string& rsz = autok_[akt_].rendszam;
    VEXO_TRY(c->go_top());
    while (!c->eof()) {
        const table::Record r = c->record();
        if (table::trimmed_of(r, "rendszam") == rsz) {
            CaberSor s;
            s.ho = int_of(r, "ho");
            s.honev = table::trimmed_of(r, "honev");
            // The amounts of both the older and the newer layout are read; the view picks the ones
            // it shows.
            for (const char* m : {"alap", "szja", "eho", "madoijar", "osszeslev", "cado9", "cadocs9"})
                set_mezo(s.h, m, number_of(r, m));
            honapok_.push_back(std::move(s));
        }
        VEXO_TRY(c->skip());
    }
    // `utolso()` takes the last element as the latest month, so the sort must come before its use
    // below.
    std::stable_sort(honapok_.begin(), honapok_.end(), [](const CaberSor& a, const CaberSor& b) { return a.ho < b.ho; });
    szamf_ = szamfejtheto(autok_[akt_], ev_, utolso());
    return {};
}

std::optional<Nyitas> Caberbev::szamfejtes(shell::Prompter& p) const {
    const Auto* a = jarmu();
    if (!a || !szamf_) return std::nullopt;
    if (ca_urlapok(ev_).uj && a->kornyvo == 4) {
        p.message(shell::Ikon::Figyelmeztetes, kOsztaly4Cim, kOsztaly4);
        return std::nullopt;
    }
    // With May (5) as the last stored month this gives 6. With no months stored it would give 1,
    // which the car's own first month replaces below.
    int ho = utolso() + 1;
    if (honapok_.empty()) {
        auto e = elso_ho(*a, ev_);
        if (!e) {
            p.message(shell::Ikon::Figyelmeztetes, "Számfejtés", kNincsBeszerzes);
            return std::nullopt;
        }
        ho = *e;
    }
    return Nyitas{szamito_urlap(ev_, ho), ho, 1};
}

std::optional<Nyitas> Caberbev::modositas(int sor) const {
    if (sor < 0 || sor >= int(honapok_.size())) return std::nullopt;
    const int ho = honapok_[sor].ho;
    // If the last stored month is 5, the row of month 5 opens in mode 2 and the row of month 3 in
    // mode 3.
    return Nyitas{szamito_urlap(ev_, ho), ho, ho == utolso() ? 2 : 3};
}

Status Caberbev::torles(int sor, shell::Prompter& p) {
    if (sor < 0 || sor >= int(honapok_.size()) || !jarmu()) return {};
    const int ho = honapok_[sor].ho;
    // With months 1 to 3 stored, deleting month 2 is refused here, while month 3 goes on to the
    // deletion.
    if (ho != utolso() && utolso() > 1) {
        p.message(shell::Ikon::Figyelmeztetes, "Törlés", kUtolsoTorolheto);
        return {};
    }
    auto c = payroll::open_table(konyvek_ / kCaber, table::OpenMode::Shared, "a cégautó-járulékok nem nyithatók meg");
    if (!c) return c.error();
    const std::string rsz = jarmu()->rendszam;
    VEXO_TRY(c->go_top());
    while (!c->eof()) {
        const table::Record r = c->record();
        if (int_of(r, "ho") == ho && table::trimmed_of(r, "rendszam") == rsz) {
            if (auto st = c->delete_record(); !st.ok()) {
                // A locked record is told to the user and counts as handled; other errors go back
                // to the caller.
                if (st.error().kind != ErrorKind::Locked) return st;
                p.message(shell::Ikon::Figyelmeztetes, "Törlés",
                          "A(z) " + rsz + " " + shell::honap(ho) +
                              " havi cégautóadóját most más felhasználó szerkeszti, ezért nem törölhető.");
                return {};
            }
            break;
        }
        VEXO_TRY(c->skip());
    }
    // Reads the months again, which also moves the last month back and re-evaluates whether a
    // computation is possible.
    return valaszt(akt_);
}

}  // namespace vexo::benefits::cars
