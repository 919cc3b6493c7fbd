#include "vat/afabevkeret.h"

#include <array>

#include "platform/table/cursor.h"
#include "shell/fields.h"
#include "shell/helpers.h"
#include "shell/kimutatas.h"
#include "shell/periods.h"
#include "vat/afalista.h"

namespace vexo::vat {

namespace fs = std::filesystem;
using table::Cursor;
using table::OpenMode;

namespace {

AfabevEv tag(const char* nev, const char* kev, const char* sortabla, const char* lap1, const char* a, const char* m,
             const char* lista, const char* elotag, const char* felirat, int lapok, bool aktivalas) {
    AfabevEv e;
    e.nev = nev;
    e.kev = kev;
    e.sortabla = sortabla;
    e.rovat_oszlop = "afabev12";
    e.lap1 = lap1;
    e.nyomtatvany = a;
    e.partner_nyomtatvany = m;
    e.lista_kod = lista;
    e.partner_elotag = elotag;
    e.export_felirat = felirat;
    e.lapok = lapok;
    e.aktivalas_nyomtat = aktivalas;
    // The three years compute alike.
    e.sordef = &sordef;
    e.negalt_sor = "31";
    e.zaras = {"36", "76", "83", "84", "85"};
    e.eva_sor = "80";
    return e;
}

}  // namespace

const AfabevEv* afabev_ev(std::string_view k) {
    static const std::array<AfabevEv, 3> evek = {
        tag("afabeva14", "2014", "afab2014.dbf", "1465", "1465A", "1465M", "1465", "1368M_", "Exp. ÁNYK-ba", 3, true),
        tag("afabeva13", "2013", "afab2012.dbf", "1365", "1365A", "1365M", "1365", "1368M_", "Exp. ABEV-be", 3, true),
        tag("afabeva12", "2012", "afab2012.dbf", "1265", "1265", "", "", "", "Exp. ABEV-be", 2, false),
    };
    for (const AfabevEv& e : evek)
        if (k == e.kev || k == e.nev) return &e;
    return nullptr;
}

AfabevIdoszak AfabevIdoszak::valaszt(int pozicio, int ev) {
    if (pozicio < 1 || pozicio > shell::kPeriodCount) pozicio = 1;
    shell::Period p = shell::period_of(pozicio - 1, ev);
    return {pozicio, p.tol, p.ig};
}

char AfabevIdoszak::fajta() const {
    if (pozicio == 17) return 'E';
    if (pozicio % 4 == 0) return 'N';
    return 'H';
}

std::string AfabevIdoszak::szoveg() const { return shell::idoszak_szoveg(tol, ig); }

void AfabevAllapot::nyitas() {
    g_ = AfabevGombok{};
    fazis_ = Fazis::NemSzamolt;
    szamolt_.reset();
}

void AfabevAllapot::valtozik() {
    g_.rendezes = true;
    g_.nyomtatas = false;
    g_.exportal = false;
    if (fazis_ == Fazis::Szamolt) fazis_ = Fazis::Valtozott;
}

void AfabevAllapot::idoszak_valasztas(int pozicio) {
    valtozik();
    g_.datumok = pozicio == 17;
}

void AfabevAllapot::datum_valtozas() { valtozik(); }

void AfabevAllapot::szamitas_vege(const AfabevIdoszak& p) {
    g_.rendezes = false;
    g_.nyomtatas = true;
    g_.exportal = true;
    g_.lapok = true;
    fazis_ = Fazis::Szamolt;
    szamolt_ = p;
}

void AfabevAllapot::lap_aktivalas(int lap) {
    // Printing shows the last computation, so it may come back before the next one; the
    // export waits for a computation of the dates shown.
    if (aktivalas_nyomtat_ && (lap == 1 || lap == 2) && fazis_ != Fazis::NemSzamolt) g_.nyomtatas = true;
}

Result<AfabevUgyfel> afabev_ugyfel(const fs::path& data, std::string_view aktazon) {
    auto alap = cashbook::kata_ugyfel(data, aktazon);
    if (!alap) return alap.error();
    AfabevUgyfel u;
    u.alap = std::move(*alap);
    auto v = Cursor::open((data / "vallalk.dbf").string(), OpenMode::ReadOnly);
    if (!v) return Error(v.error().kind, "Az ügyfelek táblája nem nyitható meg: " + v.error().message, v.error().sys_errno);
    auto hol = v->locate([&](const table::Record& r) {
        auto a = r.get("azonosito");
        return a && a->is_text() && shell::text::trim(a->text()) == u.alap.azonosito;
    });
    if (!hol) return hol.error();
    auto t = [&](const char* f) { return v->field_index(f) >= 0 ? shell::field_text(*v, f) : std::string(); };
    if (*hol) {
        u.kadoszam = shell::text::trim(t("kadoszam"));
        u.bank = shell::text::trim(t("bank"));
        // As stored, with its blanks: the account lines take fixed parts of the field.
        auto b = v->field_index("bankszla") >= 0 ? v->get("bankszla") : Result<Value>(Value(""));
        u.bankszla = b && b->is_text() ? b->text() : std::string();
    }
    std::error_code ec;
    u.ktjelleg_van = fs::exists(data / "ktjelleg.dbf", ec) || fs::exists(data / "KTJELLEG.DBF", ec);
    return u;
}

void afabev_ugyfelblokk(shell::ImpFajl& f, const AfabevUgyfel& u, const AfabevIdoszak& p, const Date& ma) {
    const cashbook::KataUgyfel& a = u.alap;
    f.azonosito("23953", a.adoszam);
    f.azonosito("23954", a.adoazon);
    f.szoveg("23963", a.nev);
    auto cim = [&](int elso) {
        const std::string* ertek[] = {&a.irsz, &a.varos, &a.cim_ktnev, &a.ktjelleg, &a.cim_hsz,
                                      &a.cim_ep, &a.cim_lh, &a.cim_em, &a.cim_ajto};
        for (int i = 0; i < 9; ++i) {
            if (i == 3 && !u.ktjelleg_van) continue;
            f.szoveg(std::to_string(elso + i), *ertek[i]);
        }
    };
    cim(23966);
    cim(23977);
    f.azonosito("23987", a.telefon);
    f.szoveg("23986", a.kapcsolat);
    f.szoveg("23990", u.bank);
    // The account number is held as three groups of eight digits joined by hyphens, in a field
    // of 26 characters; the lines take its parts untrimmed, so a blank account gives 8 and 16
    // blanks and an account of two groups ends its second line in 8 blanks.
    std::string szla = u.bankszla;
    if (szla.size() < 26) szla.resize(26, ' ');
    f.nyers("23988", szla.substr(0, 8));
    f.nyers("23989", szla.substr(9, 8) + szla.substr(szla.size() - 8));
    f.szoveg("24007", a.varos);
    f.datum("24008", ma);
    f.datum("23335", p.tol);
    f.datum("23336", p.ig);
    f.jelolo("3077", !shell::text::trim(u.kadoszam).empty());
    f.szoveg("23339", std::string(1, p.fajta()));
}

}  // namespace vexo::vat
