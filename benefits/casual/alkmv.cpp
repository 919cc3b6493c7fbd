/*
 * Computes and stores the monthly pay sheets of casual workers: the burden or stamp of each day,
 * the month's totals, and the day rows that lists and certificates are made from. megnyit finds or
 * starts a worker's month, jovell, oraell or jovell_belyeg settle one day and retotal, and ment
 * writes the month back. These steps share the table cursor, which has to stay on the record
 * megnyit left it on until ment has run. Days are numbered from 1 in arguments and column names
 * but from 0 in the arrays. Much else depends on the year, which picks burden keys, form names and
 * table names.
 */
#include "benefits/casual/alkmv.h"

#include <algorithm>
#include <cstdio>

#include "benefits/casual/mezo.h"
#include "payrollcore/loader/tables.h"
#include "platform/core/collation.h"
#include "platform/core/path.h"
#include "platform/years/evtabla.h"
#include "platform/expr/picture.h"
#include "platform/table/fields.h"
#include "platform/table/structure.h"
#include "shell/helpers.h"

namespace vexo::benefits::casual {

namespace {

using mezo::egesz;

// Whole forints, halves away from zero (the pay of a day is never negative here).
Decimal forint(const Decimal& d) { return d.round(0); }

}  // namespace

// Types are numbered from 1; a number outside 1 to 7 gives an empty text, so the array is not read
// past its ends.
std::string tipus_szoveg(int tip) {
    static const char* const t[] = {"Háztartási munka", "Kiemelkedően közhasznú szervezet fogl.",
                                    "Mezőgazdasági idénymunka", "Növénytermesztési idénymunka",
                                    "Idegenforgalmi idénymunka", "Alkalmi munka", "Filmipari statiszta"};
    return tip >= 1 && tip <= 7 ? t[tip - 1] : "";
}

// Rounds to a whole amount first, then applies the picture and trims the padding it leaves. If the
// picture cannot be applied, the plain digits are returned, so the caller gets a text either way.
std::string maszk(const Decimal& d, std::string_view picture) {
    auto t = expr::transform(Value(d.round(0)), picture);
    return t ? shell::text::trim(*t) : d.round(0).to_string();
}

// Two digits with a leading zero, as the day columns need: day 3 gives "03", as in jov03.
// terhek_betolt also uses it for the last two digits of a year.
std::string nap2(int nap) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", nap);
    return b;
}

// Rebuilds the four totals from zero, so it can be called after each change without counting
// anything twice. The functions here that change a day end with it.
void HoRekord::osszesit() {
    osszjov = Decimal(0);
    osszbelyeg = Decimal(0);
    ossznap = 0;
    osszora = 0;
    for (int i = 0; i < kNapok; ++i) {
        osszjov += jov[size_t(i)];
        osszbelyeg += belyeg[size_t(i)];
        // A day counts as worked by its pay, not by its hours: 5 000 for 8 hours and 0 for 4 hours
        // give one day but 12 hours.
        if (!jov[size_t(i)].is_zero()) ++ossznap;
        osszora += ora[size_t(i)];
    }
}

// True from April 2010 on: March 2010 is false, April 2010 and any month of 2011 are true.
bool egyszfogl(int ev, int ho) { return ev > 2010 || (ev == 2010 && ho > 3); }

int honaphossz(int ev, int ho) {
    if (ho == 2) return ev % 4 == 0 ? 29 : 28;
    return Date::days_in_month(ev, ho);
}

std::string honap_nev(int ho) {
    static const char* const nevek[] = {"január",  "február", "március",   "április", "május",    "június",
                                        "július",  "augusztus", "szeptember", "október", "november", "december"};
    return ho >= 1 && ho <= 12 ? nevek[ho - 1] : "";
}

// Here dow() is taken as 1 for Sunday to 7 for Saturday; any other value gives an empty text.
std::string nap_nev(const Date& d) {
    static const char* const nevek[] = {"vasárnap", "hétfő", "kedd", "szerda", "csütörtök", "péntek", "szombat"};
    const int n = d.dow();
    return n >= 1 && n <= 7 ? nevek[n - 1] : "";
}

// ---- burden ----

std::vector<std::string> terhek_kulcsok(int ev) {
    if (ev < 2010 || ev > 2014) return {};  // stamps before; the later day sheet has its own
    if (ev == 2010) return {"EFSZAZ", "EFSZAZHO", "EFNAP", "EFNAP6", "EFNAP7"};
    return {"EFNAP", "EFNAP6", "EFNAP7"};
}

// A year without keys is not an error: it returns a default Terhek. A missing or unreadable rule
// does come back as an error.
Result<Terhek> terhek_betolt(const std::filesystem::path& data_folder, int ev) {
    Terhek t;
    auto kulcsok = terhek_kulcsok(ev);
    if (kulcsok.empty()) return t;
    // The rule set is named after the year, so 2011 reads "EF11".
    auto sz = payroll::berszabaly(data_folder, "EF" + nap2(ev % 100), kulcsok);
    if (!sz) return sz.error();
    // k has to be one of the keys terhek_kulcsok lists for this year, because the iterator is
    // dereferenced directly. A new key therefore goes into that list first.
    auto v = [&](const char* k) { return sz->find(k)->second; };
    if (ev == 2010) {
        t.szazalek = v("EFSZAZ");
        // A value that is no integer becomes 0; since months start at 1, the percentage then
        // applies to none of them.
        t.szazalek_ho = int(v("EFSZAZHO").to_int64().value_or(0));
    }
    t.napi = v("EFNAP");
    t.napi6 = v("EFNAP6");
    t.napi7 = v("EFNAP7");
    return t;
}

// The order of the tests decides. The percentage comes before the exemption, so a worker with
// jarnelkul still bears it in the months up to szazalek_ho and is exempt from the daily amount
// after them. At a rate of 27, a pay of 5 010 gives 1 352.7, stored as 1 353.
Decimal napi_teher(const Terhek& t, int ho, const Decimal& p, const Munkavallalo& m) {
    if (p <= Decimal(0)) return Decimal(0);
    if (t.szazalek && ho <= t.szazalek_ho) return forint(p * *t.szazalek / Decimal(100));
    if (m.jarnelkul) return Decimal(0);
    if (m.alkmvtip == 7) return t.napi7;
    if (m.alkmvtip == 6) return t.napi6;
    return t.napi;
}

// The caller puts the day's pay into r.jov first; this derives the burden from it and retotals.
// nap runs from 1 to kNapok, and nothing here checks it.
void jovell(HoRekord& r, int nap, const Terhek& t, const Munkavallalo& m) {
    const size_t i = size_t(nap - 1);
    r.belyeg[i] = napi_teher(t, r.ho, r.jov[i], m);
    r.osszesit();
}

// Sets a day's hours and what follows from them. Zero hours clear the day and count as valid
// input; more than 24 clear it too, but return false so that the caller can object.
bool oraell(HoRekord& r, int nap, int h, const Terhek& t, const Munkavallalo& m) {
    const size_t i = size_t(nap - 1);
    bool jo = true;
    if (h == 0) {
        r.jov[i] = Decimal(0);
        r.ora[i] = 0;
    } else if (h > 24) {
        r.jov[i] = Decimal(0);
        r.ora[i] = 0;
        jo = false;
    } else {
        r.ora[i] = h;
        // With this kind of wage the pay follows from the hours: 10 000 for 8 hours makes 6 250
        // for 5. A missing working time gives 0 instead of a division by zero, and a zero wage
        // leaves the pay that was there.
        if (m.alkmbertip == 2) {
            if (m.alkmido <= Decimal(0))
                r.jov[i] = Decimal(0);
            else if (!m.alkmber.is_zero())
                r.jov[i] = forint(m.alkmber / m.alkmido * Decimal(h));
        }
    }
    // Has to follow the pay, which it is computed from; a day cleared above gets a burden of 0
    // this way.
    r.belyeg[i] = napi_teher(t, r.ho, r.jov[i], m);
    r.osszesit();
    return jo;
}

// ---- stamps ----

BelyegDontes belyeg_keres(const std::vector<Sav>& savok, const Decimal& p) {
    BelyegDontes d;
    // Nothing to look up: the default decision goes back, without a value or a message.
    if (p.is_zero() || savok.empty()) return d;
    // The last band gives the upper limit and the first one the lower, so savok has to be in
    // ascending order.
    if (p > savok.back().osszegig) {
        d.mit = BelyegDontes::Tul_nagy;
        d.uzenet = "A kifizetés nem lehet nagyobb " + savok.back().osszegig.round(0).to_string() + " Ft-nál!";
        return d;
    }
    if (p < savok.front().osszegtol) {
        d.mit = BelyegDontes::Tul_kicsi;
        d.uzenet = "A kifizetés nem lehet kisebb " + savok.front().osszegtol.round(0).to_string() + " Ft-nál!";
        return d;
    }
    d.mit = BelyegDontes::Ertek;
    // Set beforehand for a pay that falls between two bands: with 1 000-1 999 and 2 000-2 999, 1
    // 999.5 matches neither and keeps 0. Where bands share a border, the earlier one wins.
    d.ertek = Decimal(0);
    for (const Sav& s : savok)
        if (s.osszegtol <= p && p <= s.osszegig) {
            d.ertek = s.ktjegy;
            break;
        }
    return d;
}

// Loads the stamp bands in file order, which belyeg_keres relies on. A missing file and an empty
// table both report NotFound; a file that cannot be opened reports Format with the cursor's own
// message added.
Result<std::vector<Sav>> savok_betolt(const std::filesystem::path& data_folder) {
    const std::string path = (data_folder / "alkmv09.dbf").string();
    if (!exists_nocase(path)) return Error(ErrorKind::NotFound, kNincsSav);
    auto c = table::Cursor::open(path, table::OpenMode::ReadOnly);
    if (!c) return Error(ErrorKind::Format, std::string(kNincsSav) + " (" + c.error().message + ")");
    std::vector<Sav> out;
    VEXO_TRY(c->go_top());
    while (!c->eof()) {
        const table::Record rec = c->record();
        out.push_back({table::decimal_of(rec, "osszegtol"), table::decimal_of(rec, "osszegig"),
                       table::decimal_of(rec, "ktjegy")});
        VEXO_TRY(c->skip());
    }
    if (out.empty()) return Error(ErrorKind::NotFound, kNincsSav);
    return out;
}

// Looks up the stamp for the pay already in r.jov. An amount outside the bands is set back to
// zero, and the returned decision carries the message for the user.
BelyegDontes jovell_belyeg(HoRekord& r, int nap, const std::vector<Sav>& savok) {
    const size_t i = size_t(nap - 1);
    BelyegDontes d = belyeg_keres(savok, r.jov[i]);
    if (d.mit == BelyegDontes::Ertek) r.belyeg[i] = d.ertek;
    else if (d.mit != BelyegDontes::Marad) r.jov[i] = Decimal(0);
    r.osszesit();
    return d;
}

// ---- forms ----

std::string nap_urlap(int ev, int ho) {
    // A form named in the year table wins; without one the month decides, so March 2010 gives
    // alkmvbev and April 2010 gives alkmvbev10.
    if (const std::string_view sajat = years::legkozelebbi(ev).egysz_napbev; !sajat.empty()) return std::string(sajat);
    return egyszfogl(ev, ho) ? "alkmvbev10" : "alkmvbev";
}

std::string igazolas_urlap(int ev) { return std::string(years::legkozelebbi(ev).egysz_igazolas); }

std::string adatok_urlap(int ev) { return std::string(years::legkozelebbi(ev).menu.egysz_adatok); }

std::string bevallas_urlap(int ev) {
    // Asks for exactly this year, unlike the functions above, which accept the nearest one. A null
    // pointer, or a year whose return does not cover these workers, gives an empty name.
    const years::Ev* e = years::ev(ev);
    return e && e->egysz_bevallasban ? std::string(e->bevallas) : "";
}

bool eves_megosztas(int ev) { return ev >= 2017; }

// Years after 2022 share its number: 2024 gives 2022, while 2019 stays 2019.
int mentes_eve(int ev) { return std::min(ev, 2022); }

// The three tables change names in different years, so each has its own limit.
HubTablak hub_tablak(int ev) {
    HubTablak t;
    t.ber = ev < 2010 ? "ber.dbf" : "ber10.dbf";
    t.jogcim = ev < 2017 ? "jogcim2.dbf" : "jogcim3.dbf";
    // 2016 gives berbea16.dbf; from 2020 on the name stays at berbea20.dbf, and before 2013 it is
    // berbea12.dbf.
    t.berbeall = ev >= 2020   ? "berbea20.dbf"
                 : ev >= 2013 ? "berbea" + std::to_string(ev % 100) + ".dbf"
                               : "berbea12.dbf";
    return t;
}

std::string bevallas_gomb(int ev) {
    std::string u = bevallas_urlap(ev);
    // The caption takes the first four characters of the form's name; an empty caption means that
    // the year has no such return.
    return u.empty() ? "" : "Mentés + " + u.substr(0, 4);
}

// ---- rows ----

std::vector<NapiSor> napi_sorok(const std::vector<HoRekord>& rekordok, int ev,
                                const std::function<std::string(int)>& adoazon) {
    std::vector<NapiSor> out;
    for (const HoRekord& r : rekordok) {
        // Comes before the date arithmetic, which needs a real month.
        if (r.ho < 1 || r.ho > 12) continue;
        // Limits the loop to days that exist, so the from_ymd below has a date to give; values in
        // the columns past the month's end are ignored.
        const int hossz = Date::days_in_month(ev, r.ho);
        std::string azon;
        bool van_azon = false;
        for (int d = 1; d <= hossz; ++d) {
            const size_t i = size_t(d - 1);
            // A day is listed if it has pay or a stamp; hours alone do not bring it in.
            if (r.jov[i].is_zero() && r.belyeg[i].is_zero()) continue;
            // The tax number is asked for at the record's first listed day and reused for the
            // others, so an empty month costs no lookup. An empty adoazon function leaves the
            // number blank.
            if (!van_azon) {
                azon = adoazon ? adoazon(r.azonosito) : std::string();
                van_azon = true;
            }
            NapiSor s;
            s.azonosito = r.azonosito;
            s.nev = r.nev;
            s.adoazon = azon;
            s.ho = r.ho;
            s.datum = *Date::from_ymd(ev, r.ho, d);
            s.ora = r.ora[i];
            s.jovedelem = r.jov[i];
            s.belyeg = r.belyeg[i];
            s.kffogl = r.kfv[i];
            out.push_back(std::move(s));
        }
    }
    return out;
}

std::vector<NapiSor> lista_sorok(std::vector<NapiSor> sorok, ListaRend rend) {
    const Collation& hu = Collation::hungarian();
    // The sort is stable, so rows that compare equal keep their incoming order: sorted by name
    // alone, one worker's days stay in the order they came.
    std::stable_sort(sorok.begin(), sorok.end(), [&](const NapiSor& a, const NapiSor& b) {
        const int nev = hu.compare(a.nev, b.nev);
        switch (rend) {
            case ListaRend::Nev: return nev < 0;
            case ListaRend::DatumNev:
                if (a.datum != b.datum) return a.datum < b.datum;
                return nev < 0;
            case ListaRend::NevAzonDatum:
                if (nev) return nev < 0;
                if (a.adoazon != b.adoazon) return a.adoazon < b.adoazon;
                return a.datum < b.datum;
        }
        // Reached just for a rend outside the listed values; all rows then count as equal and keep
        // their order.
        return false;
    });
    return sorok;
}

// Lists one day, sorted by name. A date outside the given year and month is Invalid, a proper date
// without rows is NotFound, so the caller can tell a mistyped day from an idle one.
Result<std::vector<NapiSor>> napi_lista(const std::vector<NapiSor>& sorok, int ev, int ho, const Date& nap) {
    if (nap.is_empty() || nap.year() != ev || nap.month() != ho) return Error(ErrorKind::Invalid, kHonapNapja);
    std::vector<NapiSor> out;
    for (const NapiSor& s : sorok)
        if (s.datum == nap) out.push_back(s);
    if (out.empty()) return Error(ErrorKind::NotFound, kNincsAznap);
    return lista_sorok(std::move(out), ListaRend::Nev);
}

// Copies the rows into a temporary table for the reports. The cursor is returned on its first row,
// and the first append that fails ends the copying with its error.
Result<table::Cursor> lista_tabla(const std::filesystem::path& folder, const std::vector<NapiSor>& sorok) {
    auto t = table::create_temp(folder.string(),
                                {{"azonosito", 'N', 5}, {"nev", 'C', 40}, {"adoazon", 'C', 10}, {"ho", 'N', 2},
                                 {"datum", 'D', 8}, {"ora", 'N', 2}, {"jovedelem", 'N', 7}, {"belyeg", 'N', 7},
                                 {"kffogl", 'C', 1}},
                                {.durable = false});
    if (!t) return t.error();
    for (const NapiSor& s : sorok)
        VEXO_TRY(t->append({{"azonosito", Value(Decimal(s.azonosito))},
                            {"nev", Value(s.nev)},
                            {"adoazon", Value(s.adoazon)},
                            {"ho", Value(Decimal(s.ho))},
                            {"datum", Value(s.datum)},
                            {"ora", Value(Decimal(s.ora))},
                            {"jovedelem", Value(s.jovedelem)},
                            {"belyeg", Value(s.belyeg)},
                            {"kffogl", Value(s.kffogl)}}));
    VEXO_TRY(t->go_top());
    return t;
}

std::vector<IgazolasSor> igazolas_sorok(std::vector<HoRekord> rekordok, int ev, int valasztott_ho) {
    // Sorting by month and then walking the days puts the rows in date order; rekordok is a copy,
    // so the caller's order is untouched.
    std::stable_sort(rekordok.begin(), rekordok.end(), [](const HoRekord& a, const HoRekord& b) { return a.ho < b.ho; });
    std::vector<IgazolasSor> out;
    // Up to 2010 the certificate starts with April, and earlier months are passed over.
    const int elso = ev <= 2010 ? 4 : 1;
    for (const HoRekord& r : rekordok) {
        if (r.ho < elso || r.ho > 12) continue;
        const int hossz = Date::days_in_month(ev, r.ho);
        for (int d = 1; d <= hossz; ++d) {
            const size_t i = size_t(d - 1);
            // Pay alone decides here: a day with a stamp but no pay is left out, though napi_sorok
            // would list it.
            if (r.jov[i].is_zero()) continue;
            IgazolasSor s;
            s.datum = *Date::from_ymd(ev, r.ho, d);
            s.jovedelem = r.jov[i];
            s.belyeg = r.belyeg[i];
            s.ora = r.ora[i];
            s.kffogl = r.belyeg[i] == Decimal(3000) ? std::string() : r.kfv[i];
            // Rows of the other months are returned too; they just come unticked.
            s.nyomtat = r.ho == valasztott_ho;
            out.push_back(std::move(s));
        }
    }
    return out;
}

// ---- the month table ----

HoOlvaso::HoOlvaso(const table::Schema& schema, bool napokkal)
    : napokkal_(napokkal), azonosito_(schema.find("azonosito")), ho_(schema.find("ho")), nev_(schema.find("nev")),
      adoazon_(schema.find("adoazon")), osszjov_(schema.find("osszjov")), osszbelyeg_(schema.find("osszbelyeg")),
      ossznap_(schema.find("ossznap")), osszora_(schema.find("osszora")) {
    // Column positions are looked up once here, so that reading many records needs no search by
    // name for each of them.
    for (int d = 1; d <= kNapok; ++d) {
        const size_t i = size_t(d - 1);
        const std::string n = nap2(d);
        jov_[i] = schema.find("jov" + n);
        belyeg_[i] = schema.find("belyeg" + n);
        ora_[i] = schema.find("napiora" + n);
        kfv_[i] = schema.find("kfv" + n);
    }
}

namespace {

// A column by its index; a missing column (-1) or another type reads as 0 or empty.

}  // namespace

// With napokkal off the day arrays are not read, while the totals still come from their stored
// columns. osszesit must not run on such a record, because it would rebuild the totals from days
// that were not loaded.
HoRekord HoOlvaso::operator()(const table::Record& rec) const {
    HoRekord r;
    r.azonosito = table::int_of(rec, azonosito_);
    r.ho = table::int_of(rec, ho_);
    r.nev = table::trimmed_of(rec, nev_);
    r.adoazon = table::trimmed_of(rec, adoazon_);
    for (size_t i = 0; napokkal_ && i < size_t(kNapok); ++i) {
        r.jov[i] = table::decimal_of(rec, jov_[i]);
        r.belyeg[i] = table::decimal_of(rec, belyeg_[i]);
        r.ora[i] = table::int_of(rec, ora_[i]);
        r.kfv[i] = table::trimmed_of(rec, kfv_[i]);
    }
    r.osszjov = table::decimal_of(rec, osszjov_);
    r.osszbelyeg = table::decimal_of(rec, osszbelyeg_);
    r.ossznap = table::int_of(rec, ossznap_);
    r.osszora = table::int_of(rec, osszora_);
    return r;
}

// Builds a reader for a single record; loops over many should keep one HoOlvaso, as
// munkavallalo_rekordjai does.
HoRekord olvas(const table::Record& rec) { return HoOlvaso(rec.schema())(rec); }

// The fields that megnyit and ment write. adoazon and the kfv columns are read by HoOlvaso but are
// not among them. orakkal is off for tables without the hour columns.
table::FieldValues mezok(const HoRekord& r, bool orakkal) {
    table::FieldValues f = {{"azonosito", Value(r.azonosito)}, {"ho", Value(r.ho)}, {"nev", Value(r.nev)}};
    for (int d = 1; d <= kNapok; ++d) {
        const size_t i = size_t(d - 1);
        const std::string n = nap2(d);
        f.push_back({"jov" + n, Value(r.jov[i])});
        f.push_back({"belyeg" + n, Value(r.belyeg[i])});
        if (orakkal) f.push_back({"napiora" + n, Value(r.ora[i])});
    }
    f.push_back({"osszjov", Value(r.osszjov)});
    f.push_back({"osszbelyeg", Value(r.osszbelyeg)});
    f.push_back({"ossznap", Value(r.ossznap)});
    if (orakkal) f.push_back({"osszora", Value(r.osszora)});
    return f;
}

namespace {

// Worker number and month together identify a record; keres and ment both rely on this one test.
bool kulcs(const table::Record& rec, int sorsz, int ho) {
    return egesz(rec, "azonosito") == sorsz && egesz(rec, "ho") == ho;
}

}  // namespace

// Three outcomes: an error, an empty optional if there is no such month, or the record number. A
// hit also leaves the cursor on the record, which megnyit depends on.
Result<std::optional<uint32_t>> keres(table::Cursor& alkmv, int sorsz, int ho) {
    auto l = alkmv.locate([&](const table::Record& rec) { return kulcs(rec, sorsz, ho); });
    if (!l) return l.error();
    if (!*l) return std::optional<uint32_t>();
    return std::optional<uint32_t>(alkmv.recno());
}

Result<std::vector<HoRekord>> munkavallalo_rekordjai(const table::Cursor& alkmv, int sorsz) {
    // A second cursor does the walking, so the caller's position does not move.
    auto c = alkmv.again();
    if (!c) return c.error();
    std::vector<HoRekord> out;
    const HoOlvaso olvaso(c->schema());
    VEXO_TRY(c->go_top());
    while (!c->eof()) {
        const table::Record rec = c->record();
        if (egesz(rec, "azonosito") == sorsz) out.push_back(olvaso(rec));
        VEXO_TRY(c->skip());
    }
    return out;
}

Result<Megnyitott> megnyit(table::Cursor& alkmv, const Munkavallalo& m, int ho, bool orakkal) {
    auto van = keres(alkmv, m.sorsz, ho);
    if (!van) return van.error();
    Megnyitott out;
    if (*van) {
        // Reads the current record, which is the one keres has just stopped at.
        out.rekord = olvas(alkmv.record());
        return out;
    }
    // A month not found is started with zero totals and appended. uj has to reach ment unchanged,
    // because it decides whether the check for a duplicate runs.
    out.uj = true;
    out.rekord.azonosito = m.sorsz;
    out.rekord.ho = ho;
    out.rekord.nev = m.nev;
    out.rekord.osszesit();
    VEXO_TRY(alkmv.append(mezok(out.rekord, orakkal)));
    return out;
}

// Writes r to the cursor's current record, so the cursor must not have moved since megnyit. An
// existing month is simply replaced; a new one is first checked against records made in the
// meantime.
Status ment(table::Cursor& alkmv, const HoRekord& r, bool uj, bool orakkal) {
    if (!uj) {
        VEXO_TRY(alkmv.replace(mezok(r, orakkal)));
        return alkmv.write_back();
    }
    VEXO_TRY(alkmv.replace(mezok(r, orakkal)));
    // The lock comes before the search and is held until the record is written. Otherwise two
    // stations could both find no such month and both add it. Each exit below releases it.
    if (auto st = alkmv.lock_append(); !st) return st;
    // Searches through a separate cursor, so alkmv stays on the new record that is still to be
    // written.
    auto friss = alkmv.again();
    if (!friss) {
        alkmv.unlock_append();
        return friss.error();
    }
    auto l = friss->locate([&](const table::Record& rec) { return kulcs(rec, r.azonosito, r.ho); });
    if (!l) {
        alkmv.unlock_append();
        return l.error();
    }
    if (*l) {
        alkmv.unlock_append();
        // Drops the pending new record, so that the month created elsewhere stays the single one
        // for this worker.
        alkmv.revert();
        return Error(ErrorKind::Conflict, kKozbenLetrejott);
    }
    // The status is kept until the lock is released, so a failed write does not leave the table
    // locked.
    Status st = alkmv.write_back();
    alkmv.unlock_append();
    return st;
}

}  // namespace vexo::benefits::casual
