#include "vat/afabevkeret.h"

#include <array>

#include "platform/table/cursor.h"
#include "shell/fields.h"
#include "shell/helpers.h"
#include "shell/kimutatas.h"
#include "shell/periods.h"

namespace vexo::vat {

namespace fs = std::filesystem;
using table::Cursor;
using table::OpenMode;

const AfabevEv* afabev_ev(std::string_view k) {
    static const std::array<AfabevEv, 3> evek = {{
        {"afabeva14", "2014", "afab2014.dbf", "afabev12", "1465", "1465A", "1465M", "1465", "1368M_", "Exp. ÁNYK-ba", 3,
         true},
        {"afabeva13", "2013", "afab2012.dbf", "afabev12", "1365", "1365A", "1365M", "1365", "1368M_", "Exp. ABEV-be", 3,
         true},
        {"afabeva12", "2012", "afab2012.dbf", "afabev12", "1265", "1265", "", "", "", "Exp. ABEV-be", 2, false},
    }};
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
        u.bankszla = t("bankszla");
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
    // The account number is held as three groups of eight digits joined by hyphens.
    auto resz = [&](size_t tol, size_t n) { return tol < u.bankszla.size() ? u.bankszla.substr(tol, n) : std::string(); };
    f.szoveg("23988", resz(0, 8));
    f.szoveg("23989", resz(9, 8) + (u.bankszla.size() >= 8 ? u.bankszla.substr(u.bankszla.size() - 8) : u.bankszla));
    f.szoveg("24007", a.varos);
    f.datum("24008", ma);
    f.datum("23335", p.tol);
    f.datum("23336", p.ig);
    f.jelolo("3077", !shell::text::trim(u.kadoszam).empty());
    f.szoveg("23339", std::string(1, p.fajta()));
}

}  // namespace vexo::vat
