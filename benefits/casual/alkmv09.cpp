/*
 * Opens the employee and month tables of one company-year in a workspace and answers the hub
 * window's questions from them. open() loads the tables, reads the employees, then sets the first
 * list and month. Employees are kept as a sorted copy with their record numbers: filtering works
 * on the copy, and choosing an employee moves the table cursor to the stored record. The month
 * table is scanned through the filter that honap() leaves on its cursor, so a scan across months
 * has to lift that filter and put it back.
 */
#include "benefits/casual/alkmv09.h"

#include <algorithm>
#include <map>

#include "benefits/casual/mezo.h"
#include "payrollcore/loader/loader.h"
#include "platform/core/collation.h"
#include "platform/core/path.h"
#include "platform/table/fields.h"
#include "platform/years/evtabla.h"
#include "shell/helpers.h"
#include "shell/ugyfeltabla.h"

namespace vexo::benefits::casual {

namespace {

using mezo::egesz;

}  // namespace

Alkmv09::Alkmv09(const Kornyezet& k) : k_(k) {}

Result<std::unique_ptr<Alkmv09>> Alkmv09::open(const Kornyezet& k) {
    std::unique_ptr<Alkmv09> m(new Alkmv09(k));
    // The workspace takes the cursor over under its alias. The pointer handed back does not own
    // it, so alkalm_ and alkmv_ are valid only while ws_ holds the tables.
    auto kotelezo = [&](const char* alias, const std::filesystem::path& p) -> Result<table::Cursor*> {
        auto c = table::Cursor::open(p.string());
        if (!c) return Error(c.error().kind, "A(z) " + p.filename().string() + " tábla nem nyitható meg: " + c.error().message);
        return &m->ws_.own(alias, std::move(*c));
    };
    // A table that may be missing; one that is there but cannot be read is told, not left out
    // (the declaration opened from here would count without it).
    auto ha_van = [&](const char* alias, const std::filesystem::path& p) -> Status {
        if (!exists_nocase(p.string())) return {};
        auto c = table::Cursor::open(p.string());
        // The table can disappear between the existence test and the open; that still counts as
        // missing, while every other error is passed on.
        if (!c && c.error().kind == ErrorKind::NotFound) return {};
        if (!c) return Error(c.error().kind, "A(z) " + p.filename().string() + " tábla nem nyitható meg: " + c.error().message);
        m->ws_.own(alias, std::move(*c));
        return {};
    };
    auto a = kotelezo("alkalm", k.ktar / "alkalm.dbf");
    if (!a) return a.error();
    m->alkalm_ = *a;
    auto v = kotelezo("alkmv", k.ktar / "alkmv.dbf");
    if (!v) return v.error();
    m->alkmv_ = *v;
    // torol() relies on this buffering: it marks its deletions first and writes them with one
    // write_back().
    VEXO_TRY(m->alkmv_->set_buffering(table::Buffering::TablePessimistic));
    VEXO_TRY(ha_van("alkmvbeall", k.adat / "alkmv09.dbf"));
    VEXO_TRY(shell::ugyfel_tablak(m->ws_, k.adat, m->ws_.globals()));  // vallalk on the current client
    const HubTablak tablak = hub_tablak(k.ev);
    VEXO_TRY(ha_van("ber", k.ktar / tablak.ber));
    VEXO_TRY(ha_van("kiesoido", k.ktar / "kiesoido.dbf"));
    VEXO_TRY(ha_van("berjov", k.ktar / "berjov.dbf"));
    VEXO_TRY(ha_van("jogcim", k.adat / tablak.jogcim));
    VEXO_TRY(ha_van("berbeall", k.adat / tablak.berbeall));
    m->ws_.set_variable("egyszfogl", Value(false));
    m->ws_.set_variable("thber", Value(Decimal(0)));
    m->ws_.set_variable("thszja", Value(Decimal(0)));
    m->ws_.set_variable("bercsopnyom", Value(false));

    // The order matters: szur() filters what beolvas() has read, and honap() sets the filter that
    // later scans of alkmv_ depend on.
    VEXO_TRY(m->beolvas());
    VEXO_TRY(m->szur(true, ""));
    VEXO_TRY(m->honap(1));
    return m;
}

// Rebuilds osszes_ only; lista_ keeps its old copies until szur() runs again.
Status Alkmv09::beolvas() {
    osszes_.clear();
    VEXO_TRY(alkalm_->go_top());
    while (!alkalm_->eof()) {
        const table::Record r = alkalm_->record();
        const payroll::Person p = payroll::person_from(r);
        osszes_.push_back({p.sorsz, p.nev, table::trimmed_of(r, "torzsszam"), p.alkmin, table::trimmed_of(r, "jogvssz"),
                           p.adoazon, alkalm_->recno()});
        VEXO_TRY(alkalm_->skip());
    }
    const Collation& hu = Collation::hungarian();
    // The stable sort keeps employees of the same name in table order.
    std::stable_sort(osszes_.begin(), osszes_.end(),
                     [&](const Alkalmazott09& x, const Alkalmazott09& y) { return hu.compare(x.nev, y.nev) < 0; });
    return {};
}

// The number is searched anywhere in the field and case counts: "12" finds "A123", "a1" does not.
// When nobody matches, the result is still success and alkalm_ stays where it was.
Status Alkmv09::szur(bool csak_egysz, const std::string& torzsszam) {
    lista_.clear();
    for (const Alkalmazott09& a : osszes_) {
        if (csak_egysz && a.alkmin != "96" && a.alkmin != "60") continue;
        if (!torzsszam.empty() && a.torzsszam.find(torzsszam) == std::string::npos) continue;
        lista_.push_back(a);
    }
    return lista_.empty() ? Status{} : valaszt(lista_.front().sorsz);
}

// Searches all employees, not just the filtered list, and jumps to the record number stored by
// beolvas().
Status Alkmv09::valaszt(int sorsz) {
    for (const Alkalmazott09& a : osszes_)
        if (a.sorsz == sorsz) return alkalm_->go_to(a.recno);
    return Error(ErrorKind::NotFound, "Nincs ilyen munkavállaló.");
}

// Describes the record under the cursor, so valaszt() has to come first. The employment type is
// filled in only for codes "60" and "96".
std::string Alkmv09::reszletek() const {
    if (alkalm_->eof()) return "";
    const table::Record r = alkalm_->record();
    const payroll::Person p = payroll::person_from(r);
    const std::string szul = p.szulido.is_empty() ? std::string() : Value(p.szulido).debug_string();
    const int tip = egesz(r, "alkmvtip");
    const std::string tipus =
        p.alkmin == "60" || p.alkmin == "96" ? std::to_string(tip) + " - " + tipus_szoveg(tip) : "";
    return "Szül.név: \t" + p.lanynev + "\r" + "Született: \t" + p.szulhely + ", " + szul + "\r" + "Anyja n.:\t" +
           p.anyjaneve + "\r" + "Adóazon.: \t" + p.adoazon + "\r" + "TAJ: \t" + p.tajszam + "\r" + "Cím: \t" +
           p.irszam + " " + p.varos + ", " + p.cim + "\r" + "Ef.tipusa: \t" + tipus;
}

Status Alkmv09::honap(int ho) {
    // A month out of range is pulled to the nearest end: 0 becomes 1, 13 becomes 12.
    ho_ = std::clamp(ho, 1, 12);
    ws_.set_variable("honapy", Value(ho_));
    const int h = ho_;
    // The filter outlives this call, so it captures its own copy of the month.
    alkmv_->set_filter([h](const table::Record& r) { return egesz(r, "ho") == h; });
    return alkmv_->go_top();
}

Result<bool> Alkmv09::van_rekord(int sorsz) {
    auto k = keres(*alkmv_, sorsz, ho_);
    if (!k) return k.error();
    return k->has_value();
}

// A failed lookup gives the same caption as a month without a record.
std::string Alkmv09::adat_gomb(int sorsz) {
    auto v = van_rekord(sorsz);
    return v && *v ? "Adatok módosítása" : "Adatok rögzítése";
}

// Sees only rows the cursor's current filter lets through; `kell` can narrow them further but not
// widen them. The cursor is left at the end of the table.
Result<std::vector<HoRekord>> Alkmv09::rekordok(const std::function<bool(int, int)>& kell) {
    std::vector<HoRekord> out;
    const HoOlvaso olvaso(alkmv_->schema());
    VEXO_TRY(alkmv_->go_top());
    while (!alkmv_->eof()) {
        HoRekord r = olvaso(alkmv_->record());
        if (kell(r.azonosito, r.ho)) out.push_back(std::move(r));
        VEXO_TRY(alkmv_->skip());
    }
    return out;
}

Result<std::vector<HoRekord>> Alkmv09::honap_rekordjai() {
    return rekordok([](int, int) { return true; });
}

std::string Alkmv09::torles_kerdes(int sorsz) const {
    std::string nev;
    for (const Alkalmazott09& a : osszes_)
        if (a.sorsz == sorsz) nev = a.nev;
    return "Biztosan törölni szeretné " + nev + " " + honap_nev(ho_) + " havi adatait?";
}

// Goes through the whole month instead of stopping at the first match, so duplicate records of the
// employee go too. A failure on any row reverts and returns before write_back() is reached.
Status Alkmv09::torol(int sorsz) {
    VEXO_TRY(alkmv_->go_top());
    while (!alkmv_->eof()) {
        const table::Record r = alkmv_->record();
        if (egesz(r, "azonosito") == sorsz && egesz(r, "ho") == ho_) {
            if (Status st = alkmv_->delete_record(); !st) {
                alkmv_->revert();
                return Error(st.error().kind, st.error().kind == ErrorKind::Locked
                                                  ? "A rekordot más felhasználó zárolja: " + st.error().message
                                                  : std::string(kModositasSikertelen));
            }
        }
        VEXO_TRY(alkmv_->skip());
    }
    if (Status st = alkmv_->write_back(); !st) {
        alkmv_->revert();
        return Error(st.error().kind, kModositasSikertelen);
    }
    return alkmv_->go_top();
}

Result<std::vector<NapiSor>> Alkmv09::napi_sorok() {
    auto r = honap_rekordjai();
    if (!r) return r.error();
    // Built from all employees, not the filtered list, so a worker hidden by the filter still gets
    // a tax identifier.
    std::map<int, std::string> azon;
    for (const Alkalmazott09& a : osszes_) azon.emplace(a.sorsz, a.adoazon);
    auto sorok = casual::napi_sorok(*r, k_.ev, [&](int s) {
        auto it = azon.find(s);
        return it == azon.end() ? std::string() : it->second;
    });
    ws_.set_variable("egyszfogl", Value(egyszfogl(k_.ev, ho_)));
    return sorok;
}

Result<std::vector<IgazolasSor>> Alkmv09::igazolas(int sorsz) {
    // Every month of the employee, past the month filter.
    alkmv_->set_filter({});
    auto r = rekordok([sorsz](int azonosito, int) { return azonosito == sorsz; });
    // The month filter is restored before the scan's result is checked, so a failed scan does not
    // leave the table unfiltered.
    VEXO_TRY(honap(ho_));
    if (!r) return r.error();
    return igazolas_sorok(std::move(*r), k_.ev, ho_);
}

}  // namespace vexo::benefits::casual
