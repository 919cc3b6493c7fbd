/*
 * Turns employee records into grid rows and keeps their ticks in a caller-owned Kijeloles keyed by
 * sorsz. alk_sorok reads the rows, and an Alknykij borrows them with the Kijeloles by reference,
 * so both must outlive it. Each setter changes the switches and reruns szabaly, which rewrites the
 * tick of every row. The window itself is a function registered before alknykij_ablakban is
 * called.
 */
#include "payrollcore/employees/alknykij.h"

#include "platform/table/fields.h"
#include "shell/fields.h"
#include "shell/helpers.h"

namespace vexo::payroll {

AlkSor alk_sor(const table::Record& r, uint32_t recno) {
    AlkSor s;
    s.recno = recno;
    s.sorsz = table::whole_of(r, "sorsz");
    s.adat.nev = table::trimmed_of(r, "nev");
    s.adat.torzsszam = table::trimmed_of(r, "torzsszam");
    s.adat.alkmin = table::trimmed_of(r, "alkmin");
    s.adat.kilepdat = table::date_of(r, "kilepdat");
    s.adoazon = table::trimmed_of(r, "adoazon");
    s.jogvssz = table::trimmed_of(r, "jogvssz");
    return s;
}

Result<std::vector<AlkSor>> alk_sorok(table::Cursor& alkalm, const table::Predicate& szuro) {
    auto view = alkalm.again();
    if (!view) return view.error();
    // A table without the nev field is read in whatever order the view has.
    if (alkalm.field_index("nev") >= 0) (void)view->set_order("nev");
    std::vector<AlkSor> out;
    Status lepes = view->go_top();
    for (; lepes.ok() && !view->eof(); lepes = view->skip()) {
        table::Record r = view->record();
        if (szuro && !szuro(r)) continue;
        out.push_back(alk_sor(r, view->recno()));
    }
    if (!lepes.ok()) return lepes.error();
    return out;
}

Alknykij::Alknykij(const std::vector<AlkSor>& sorok, Kijeloles& kij, Date ma, size_t legfeljebb)
    : sorok_(sorok), kij_(kij), ma_(ma), legfeljebb_(legfeljebb) {}

bool Alknykij::jelol(size_t i, bool on) {
    // The limit stops only a new tick; unticking or repeating a tick passes even when the list is
    // full.
    if (on && !jelolt(i) && legfeljebb_ > 0 && jeloltek() >= legfeljebb_) return false;
    kij_.jelol(sorok_[i].sorsz, on);
    return true;
}

bool Alknykij::szabaly() {
    size_t n = 0;
    bool mind = true;
    for (auto& s : sorok_) {
        bool on = alk::jelolt(k_, s.adat, ma_);
        // Rows are served in list order: with a limit of 2 and five matches, the first two stay
        // ticked.
        if (on && legfeljebb_ > 0 && n >= legfeljebb_) {
            on = false;
            mind = false;
        }
        kij_.jelol(s.sorsz, on);
        n += on ? 1 : 0;
    }
    return mind;
}

void Alknykij::set_torzsszam(std::string t) {
    k_.torzsszam = std::move(t);
    szabaly();
}

void Alknykij::set_kilepettek(bool on) {
    k_.kilepettek_kihagyasa = on;
    szabaly();
}

void Alknykij::set_egyszerusitett(bool on) {
    k_.egyszerusitett_kihagyasa = on;
    szabaly();
}

bool Alknykij::mindet_kijelol() {
    // Clearing the filter drops the narrowing by staff number, while both switches keep working.
    k_.torzsszam.clear();
    return szabaly();
}

void Alknykij::mindet_torol() {
    for (auto& s : sorok_) kij_.jelol(s.sorsz, false);
}

size_t Alknykij::jeloltek() const {
    size_t n = 0;
    for (auto& s : sorok_) n += kij_.jelolt(s.sorsz) ? 1 : 0;
    return n;
}

namespace {

AlknykijAblak& ablak() {
    static AlknykijAblak a;
    return a;
}

}  // namespace

void alknykij_ablak_bejegyez(AlknykijAblak a) { ablak() = std::move(a); }

bool alknykij_ablakban(const std::vector<AlkSor>& sorok, Kijeloles& kij, const AlknykijMod& mod) {
    // An empty std::function tests false, so nothing is called before registration.
    return ablak() && ablak()(sorok, kij, mod);
}

Kijeloles& munkamenet_kijeloles() {
    static Kijeloles k;
    return k;
}

}  // namespace vexo::payroll
