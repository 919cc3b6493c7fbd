#include "payroll/lists/utalas.h"
#include "payroll/lists/mezok.h"

#include <algorithm>
#include <filesystem>
#include <cstdio>
#include <system_error>

#include "payroll/reference/beratlstat.h"
#include "payrollcore/loader/loader.h"
#include "platform/core/codepage.h"
#include "platform/core/path.h"
#include "platform/core/letters.h"
#include "platform/core/utf8.h"
#include "platform/core/whole.h"
#include "platform/core/wholefile.h"
#include "platform/tableexpr/relation.h"
#include "platform/tableexpr/tableexpr.h"
#include "shell/helpers.h"
#include "shell/nyexport.h"

namespace vexo::payroll::lists {

using shell::text::trim;
using table::Cursor;
using table::OpenMode;

namespace {

// The first n characters of a UTF-8 text.


// The month as the list shows it: "Március".
std::string honap_nagy(int honap) {
    std::string h = shell::honap(honap);
    if (h.empty()) return h;
    size_t i = 0;
    bool ok = true;
    (void)utf8::next(h, i, ok);
    return upper_case(h.substr(0, i)) + h.substr(i);
}

// ---- the records of the files ----

// A text in code page 852, cut or filled with blanks to `w` bytes.
void szoveg(std::string& out, std::string_view utf8, size_t w) {
    auto b = from_utf8(utf8, CodePage::Cp852, true);
    std::string s = b ? *b : std::string();
    if (s.size() > w) s.resize(w);
    out += s;
    out.append(w - s.size(), ' ');
}
void ures(std::string& out, size_t n) { out.append(n, ' '); }
// A whole number zero-filled on the left to `w` digits (the checks made sure it fits).
void szam(std::string& out, int64_t n, size_t w) {
    std::string s = std::to_string(n < 0 ? -n : n);
    if (s.size() < w) out.append(w - s.size(), '0');
    out += s.size() > w ? s.substr(s.size() - w) : s;
}

std::string ido14(const DateTime& t) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d%02d%02d", t.hour(), t.minute(), t.second());
    return t.date().dtos() + buf;
}

std::string kedvezmenyezett(const UtalasSor& s) { return trim(s.kedvnev).empty() ? s.nev : s.kedvnev; }

std::string nev_kedv(const UtalasSor& s) {
    std::string n = trim(s.nev);
    if (!trim(s.kedvnev).empty()) n += "/" + trim(s.kedvnev);
    return n;
}

}  // namespace

std::vector<table::FieldDef> utalas_mezok() {
    return {{"nev", 'C', 40},      {"osszeg", 'N', 10, 0}, {"megnev", 'C', 30}, {"kedvnev", 'C', 30},
            {"kedvkuld", 'C', 40}, {"torzsszam", 'C', 12}, {"cim", 'C', 35},    {"nyomtat", 'L', 1},
            {"oldal", 'N', 3, 0}};
}

std::string szamla24(std::string_view szamla) {
    std::string d = shell::csakszam(szamla);
    if (d.size() == 16) d += "00000000";
    return d;
}

bool jo_szamla(std::string_view szamla) {
    const size_t n = shell::csakszam(szamla).size();
    return n == 16 || n == 24;
}

Result<std::vector<UtalasSor>> utalas_lista(const UtalasForras& f, int honap, std::string_view szuro0, bool euszj) {
    Cursor& ber = *f.ber;
    tableexpr::CursorSource ber_src(ber);
    auto alk = tableexpr::RelationSource::make(*f.alkalm, {"sorsz"}, ber_src, {"sorsz"});
    if (!alk) return alk.error();
    std::unique_ptr<tableexpr::RelationSource> jov;
    if (f.berjov) {
        auto j = tableexpr::RelationSource::make(*f.berjov, {"sorsz", "ho"}, ber_src, {"sorsz", "ho"});
        if (!j) return j.error();
        jov = std::move(*j);
    }
    const std::string szuro = trim(szuro0);
    const table::Schema& bs = ber.schema();
    auto mezo = [](const table::Schema& s, const table::Record& r, const std::string& nev) -> Value {
        Value v;
        int i = s.find(nev);
        if (i >= 0) (void)r.get_into(i, v);
        return v;
    };
    auto szam_of = [](const Value& v) { return v.is_numeric() ? v.as_decimal() : Decimal(0); };
    // A deduction slot's row, when its amount is not zero.
    auto levonas = [&](std::vector<UtalasSor>& out, const table::Schema& s, const table::Record& r, int i,
                       const UtalasSor& alap) {
        const std::string n = std::to_string(i);
        Decimal o = szam_of(mezo(s, r, "leo" + n));
        if (o.is_zero()) return;
        UtalasSor u = alap;
        u.osszeg = o;
        u.megnev = elso(trim(szoveg_of(mezo(s, r, "lejn" + n))) + " (" + szoveg_of(mezo(s, r, "lej" + n)) + ")", 30);
        u.kedvnev = elso(trim(szoveg_of(mezo(s, r, "levkedv" + n))), 30);
        u.kedvkuld = elso(trim(szoveg_of(mezo(s, r, "levkuld" + n))), 40);
        out.push_back(std::move(u));
    };

    std::vector<UtalasSor> sorok;
    VEXO_TRY(ber.set_order("nev"));
    VEXO_TRY(ber.go_top());
    const int fho = bs.find("ho");
    while (!ber.eof()) {
        table::Record r = ber.record();
        Value hov;
        if (fho >= 0) (void)r.get_into(fho, hov);
        if (szam_of(hov) != Decimal(honap)) {
            VEXO_TRY(ber.skip());
            continue;
        }
        auto a = (*alk)->record();
        if (!a) return a.error();
        const table::Schema& as = (*alk)->schema();
        const std::string torzsszam = trim(szoveg_of(mezo(as, *a, "torzsszam")));
        if (!szuro.empty() && torzsszam.find(szuro) == std::string::npos) {
            VEXO_TRY(ber.skip());
            continue;
        }
        UtalasSor alap;
        alap.nev = elso(trim(szoveg_of(mezo(bs, r, "nev"))), 40);
        alap.torzsszam = elso(torzsszam, 12);
        const Person p = person_from(*a);
        alap.cim = elso(p.cim, 35);
        Decimal atut = szam_of(mezo(bs, r, "atutber"));
        if (!atut.is_zero()) {
            UtalasSor u = alap;
            u.osszeg = atut;
            u.megnev = "Munkabér átutalás";
            u.kedvkuld = elso(trim(szoveg_of(mezo(bs, r, "bszlasz"))), 40);
            sorok.push_back(std::move(u));
        }
        for (int i = 1; i <= 3; ++i) levonas(sorok, bs, r, i, alap);
        Decimal eu = szam_of(mezo(bs, r, "euszj"));
        Value atv = mezo(bs, r, "euszjatv");
        if (euszj && !eu.is_zero() && atv.type() == ValueType::Logical && atv.logical()) {
            UtalasSor u;
            u.nev = kEbAlapNev;
            u.osszeg = eu;
            u.megnev = elso(p.adoazon + " " + p.nev, 30);
            u.kedvkuld = kEbAlapSzamla;
            u.torzsszam = alap.torzsszam;
            sorok.push_back(std::move(u));
        }
        if (jov) {
            auto n = jov->recno();
            if (!n) return n.error();
            if (*n != 0) {
                auto j = jov->record();
                if (!j) return j.error();
                for (int i = 4; i <= 6; ++i) levonas(sorok, jov->schema(), *j, i, alap);
            }
        }
        VEXO_TRY(ber.skip());
    }
    return sorok;
}

std::optional<Elutasitas> electra_ellenoriz(const std::vector<UtalasSor>& sorok, ElectraTipus t) {
    const size_t szeles = t == ElectraTipus::Egyedi ? 13 : 10;
    for (size_t i = 0; i < sorok.size(); ++i) {
        const UtalasSor& s = sorok[i];
        if (!s.nyomtat) continue;
        if (!jo_szamla(s.kedvkuld))
            return Elutasitas{"Hibás bankszámlaszám",
                              "Az alábbi tételnél a bankszámlaszám nem megfelelő formátumú:\n\n" + nev_kedv(s), i};
        const int64_t o = int_of(s.osszeg);
        if (o <= 0 || std::to_string(o).size() > szeles)
            return Elutasitas{"Hibás összeg",
                              "Az alábbi tételnél az összeg nem utalható (nulla, negatív vagy túl nagy):\n\n" +
                                  nev_kedv(s),
                              i};
    }
    return std::nullopt;
}

std::optional<Elutasitas> felado_ellenoriz(const ElectraFejlec& f) {
    if (!jo_szamla(f.bank))
        return Elutasitas{"Hibás bankszámlaszám", "A feladó bankszámlaszáma nem megfelelő formátumú:\n\n" + trim(f.bank),
                          std::nullopt};
    return std::nullopt;
}

std::string huf_fajl(const std::vector<UtalasSor>& sorok, const ElectraFejlec& f, const DateTime& most) {
    std::string out;
    for (const UtalasSor& s : sorok) {
        if (!s.nyomtat) continue;
        out += "PAYORD";
        out += "DO";
        out += ido14(most);
        szoveg(out, shell::csakszam(f.bank), 47);
        out += "0";
        szoveg(out, trim(f.nev), 140);
        ures(out, 9);
        szoveg(out, szamla24(s.kedvkuld), 47);
        out += "0";
        ures(out, 64);
        szoveg(out, trim(kedvezmenyezett(s)), 32);
        ures(out, 229);
        szoveg(out, trim(s.megnev), 96);
        ures(out, 117);
        out += "HUF";
        out += "0";
        szam(out, int_of(s.osszeg), 13);
        ures(out, 12);
        out += f.erteknap.dtos();
        ures(out, 95);
        out += "00";
        out += "\r\n";
    }
    return out;
}

size_t csa_db(const std::vector<UtalasSor>& sorok) {
    size_t n = 0;
    for (const UtalasSor& s : sorok) n += s.nyomtat ? 1 : 0;
    return n == 0 ? 1 : (n + kCsomag - 1) / kCsomag;
}

std::vector<std::string> csa_fajlok(std::vector<UtalasSor>& sorok, const ElectraFejlec& f, int honap, const Date& ma) {
    const size_t db = csa_db(sorok);
    std::vector<std::string> fajlok(db);
    size_t k = 0;
    for (UtalasSor& s : sorok)
        if (s.nyomtat) s.oldal = int(k++ / kCsomag) + 1;
    const std::string ho = honap_nagy(honap);
    for (size_t p = 1; p <= db; ++p) {
        std::string& out = fajlok[p - 1];
        out += "01ATUTAL0A";
        szoveg(out, shell::csakszam(f.kod).substr(0, 8), 8);
        ures(out, 4);
        out += ma.dtos();
        szam(out, int64_t(p), 4);
        szoveg(out, shell::csakszam(f.bank), 24);
        out += f.erteknap.dtos();
        out += "MUN";
        szoveg(out, trim(f.nev), 35);
        szoveg(out, "MUNKABÉR ÁTUTALÁS " + upper_case(shell::honap(honap)), 70);
        out += "\r\n";
        int64_t n = 0, osszeg = 0;
        for (const UtalasSor& s : sorok) {
            if (!s.nyomtat || s.oldal != int(p)) continue;
            ++n;
            osszeg += int_of(s.osszeg);
            out += "02";
            szam(out, n, 6);
            out += f.erteknap.dtos();
            szam(out, int_of(s.osszeg), 10);
            szoveg(out, szamla24(s.kedvkuld), 24);
            szoveg(out, trim(s.torzsszam), 24);
            szoveg(out, s.nev, 35);
            szoveg(out, trim(s.cim), 35);
            szoveg(out, kedvezmenyezett(s), 35);
            szoveg(out, trim(s.megnev) + " " + ho, 70);
            out += "\r\n";
        }
        out += "03";
        szam(out, n, 6);
        szam(out, osszeg, 16);
        out += "\r\n";
    }
    return fajlok;
}

std::vector<std::filesystem::path> csa_nevek(const std::filesystem::path& valasztott, size_t db) {
    if (db <= 1) return {valasztott};
    std::vector<std::filesystem::path> nevek;
    std::filesystem::path alap = valasztott;
    alap.replace_extension();
    for (size_t p = 1; p <= db; ++p) nevek.push_back(alap.string() + "_" + std::to_string(p) + ".CSA");
    return nevek;
}

std::vector<std::filesystem::path> csa_korabbiak(const std::filesystem::path& valasztott, size_t db) {
    // What an export killed in the folder left is finished first: its packages count too.
    finish_dead_writers(valasztott.parent_path().string());
    const std::vector<std::filesystem::path> ujak = csa_nevek(valasztott, db);
    std::vector<std::filesystem::path> regiek;
    auto van = [](const std::filesystem::path& p) {
        std::error_code ec;
        return std::filesystem::is_regular_file(p, ec);
    };
    auto marad = [&](const std::filesystem::path& p) { return std::find(ujak.begin(), ujak.end(), p) != ujak.end(); };
    if (!marad(valasztott) && van(valasztott)) regiek.push_back(valasztott);
    // The numbered files of an earlier group export under the chosen name, as far as they go.
    std::filesystem::path alap = valasztott;
    alap.replace_extension();
    for (size_t p = 1;; ++p) {
        const std::filesystem::path f = alap.string() + "_" + std::to_string(p) + ".CSA";
        if (!van(f)) {
            if (p > db) break;
            continue;
        }
        if (!marad(f)) regiek.push_back(f);
    }
    return regiek;
}

Status fajlok_ir(const std::vector<std::pair<std::filesystem::path, std::string>>& fajlok,
                 const std::vector<std::filesystem::path>& regiek) {
    WholeFiles iro;
    auto hiba = [](const Error& e) {
        return Error(e.kind, "Az export fájljai nem készültek el, a mappában a korábbiak maradtak:\n" + e.message);
    };
    for (const auto& [path, bajtok] : fajlok)
        if (Status st = iro.add(path.string(), bajtok); !st.ok()) return hiba(st.error());
    for (const auto& r : regiek)
        if (Status st = iro.remove(r.string()); !st.ok()) return hiba(st.error());
    if (Status st = iro.commit(); !st.ok()) return hiba(st.error());
    return {};
}

// ---- the form's state ----

Result<std::unique_ptr<Utalas>> Utalas::nyit(const shell::Globals& g) {
    auto u = std::make_unique<Utalas>();
    VEXO_TRY(megnyit(g.ktar + "/" + payroll_table(g.ev) + ".dbf", u->ber_, OpenMode::ReadOnly, true));
    VEXO_TRY(megnyit(g.ktar + "/alkalm.dbf", u->alkalm_, OpenMode::ReadOnly, true));
    VEXO_TRY(megnyit(g.ktar + "/berjov.dbf", u->berjov_, OpenMode::ReadOnly, false));
    std::optional<Cursor> conf, vallalk;
    VEXO_TRY(megnyit("conf.dbf", conf, OpenMode::ReadOnly, true));
    VEXO_TRY(conf->go_top());
    if (auto v = conf->get("aktazon"); v) u->conf_aktazon_ = trim(szoveg_of(*v));
    VEXO_TRY(megnyit("vallalk.dbf", vallalk, OpenMode::ReadOnly, true));
    // The transfers' payer: a client the table lacks is named, never sent as an empty account.
    auto c = shell::ugyfel_adatai(*vallalk, g.current_client(u->conf_aktazon_));
    if (!c) return c.error();
    u->vnev_ = c->nev;
    u->vbank_ = trim(c->bankszla);
    u->vadoszam_ = c->adoszam;
    VEXO_TRY(u->beallit(1, "", false));
    return u;
}

Status Utalas::beallit(int honap, std::string szuro, bool euszj) {
    honap_ = honap < 1 || honap > 12 ? 1 : honap;
    szuro_ = std::move(szuro);
    euszj_ = euszj;
    UtalasForras f{&*ber_, &*alkalm_, berjov_ ? &*berjov_ : nullptr};
    auto l = utalas_lista(f, honap_, szuro_, euszj_);
    if (!l) {
        sorok_.clear();
        return l.error();
    }
    sorok_ = std::move(*l);
    return {};
}

void Utalas::mind(bool nyomtat) {
    for (UtalasSor& s : sorok_) s.nyomtat = nyomtat;
}

ElectraFejlec Utalas::fejlec(const Date& ma) const {
    ElectraFejlec f;
    f.nev = vnev_;
    f.bank = vbank_;
    f.kod = shell::csakszam(vadoszam_).substr(0, 8);
    f.erteknap = ma;
    return f;
}

std::string Utalas::fajlnev(const Date& ma) const { return conf_aktazon_ + "_ELECTRA_" + ma.dtos(); }

Status Utalas::huf_export(const std::filesystem::path& fajl, const ElectraFejlec& f, const DateTime& most) {
    return fajlok_ir({{fajl, huf_fajl(sorok_, f, most)}});
}

Result<std::vector<std::filesystem::path>> Utalas::csa_export(const std::filesystem::path& fajl, const ElectraFejlec& f,
                                                             const Date& ma) {
    std::vector<UtalasSor> sorok = sorok_;
    std::vector<std::string> tartalmak = csa_fajlok(sorok, f, honap_, ma);
    std::vector<std::filesystem::path> nevek = csa_nevek(fajl, tartalmak.size());
    std::vector<std::pair<std::filesystem::path, std::string>> fajlok;
    for (size_t i = 0; i < nevek.size(); ++i) fajlok.emplace_back(nevek[i], std::move(tartalmak[i]));
    VEXO_TRY(fajlok_ir(fajlok, csa_korabbiak(fajl, nevek.size())));
    // Every file is written: the exported rows are unticked, the packages kept.
    for (UtalasSor& s : sorok) s.nyomtat = false;
    sorok_ = std::move(sorok);
    return nevek;
}

Result<table::Cursor> Utalas::munkatabla(bool csak_jelolt) const {
    return sorok_tablaba(utalas_mezok(), sorok_, [&](const UtalasSor& s) { return !csak_jelolt || s.nyomtat; },
                         [](const UtalasSor& s) -> table::FieldValues {
                             return {{"nev", Value(s.nev)},
                                     {"osszeg", Value(s.osszeg)},
                                     {"megnev", Value(s.megnev)},
                                     {"kedvnev", Value(s.kedvnev)},
                                     {"kedvkuld", Value(s.kedvkuld)},
                                     {"torzsszam", Value(s.torzsszam)},
                                     {"cim", Value(s.cim)},
                                     {"nyomtat", Value(s.nyomtat)},
                                     {"oldal", Value(Decimal(s.oldal))}};
                         });
}

}  // namespace vexo::payroll::lists
