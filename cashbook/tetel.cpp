/*
 * Turns net, gross and rate into the VAT and totals of six-line entries, picks rates and dialogs
 * by bookkeeping year, and settles invoices against entries. Amounts go into the lines first;
 * osszesit then adds them up into an entry's stored totals, which egyenleg_valtozas and
 * Futo::hozzaad read, while oszlop_osszegek works from the lines alone. kiegyenlit matches entry
 * lines to invoice lines by index and has tomorit close the gaps in what remains unpaid. State
 * lives only in the values passed in.
 */
#include "cashbook/tetel.h"

#include <algorithm>

namespace vexo::cashbook {

namespace {

const Decimal kSzaz(100);

// The code as four characters: shorter codes padded with blanks, as the field stores them.
std::string negy(std::string_view s) {
    std::string out(s.substr(0, std::min<size_t>(s.size(), 4)));
    out.resize(4, ' ');
    return out;
}

bool ures_kod(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

Decimal forint(const Decimal& d) { return d.round(0); }

Decimal afa_nettobol(const Decimal& netto, const Decimal& p) { return forint(netto * p / kSzaz); }

Decimal afa_bruttobol(const Decimal& brutto, const Decimal& p) { return forint(brutto * p / (kSzaz + p)); }

int alap_afakod(int ev) {
    if (ev >= 2012) return 11;
    if (ev >= 2006 && ev <= 2008) return 9;
    return 1;
}

// Differs from alap_afakod in 2006-2008, where this gives 1 and not 9.
int nyugta_afakod(int ev) { return ev >= 2012 ? 11 : 1; }

bool uj_penztarkonyv(int ev) { return ev >= 2004; }

bool penzforgalmi_afa(int ev) { return ev >= 2013; }

bool halasztas_08(int ev) { return ev >= 2008; }

bool forditott_afa_eve(int ev) { return ev > 2007; }

bool mezogazdasagi_eve(int ev) { return ev >= 2012; }

const char* mezogazdasagi_dialog(int ev) {
    return ev < 2015 ? "mgfordfel" : ev < 2017 ? "mgfordfel15" : "mgfordfel17";
}

PartnerkodEllenorzes partnerkod_ellenorzes(int ev) {
    if (ev >= 2020) return PartnerkodEllenorzes::Levonhato;
    if (ev >= 2017) return PartnerkodEllenorzes::Ertekhatar;
    return PartnerkodEllenorzes::Nincs;
}

bool k102_kata_exportok(int ev) { return ev == 2020 || ev == 2021; }

Kulcstabla::Kulcstabla(std::vector<Kulcs> sorok, bool mezogazdasagi) : sorok_(std::move(sorok)) {
    // The size test keeps the unsigned subtraction from wrapping: a table of fewer than two
    // records ends up empty.
    if (!mezogazdasagi) sorok_.resize(sorok_.size() >= 2 ? sorok_.size() - 2 : 0);
}

// A missing code and a real zero rate both give 0; van tells them apart.
Decimal Kulcstabla::szazalek(int afakod) const {
    for (const Kulcs& k : sorok_)
        if (k.afakod == afakod) return k.afaszaz;
    return Decimal(0);
}

bool Kulcstabla::van(int afakod) const {
    return std::any_of(sorok_.begin(), sorok_.end(), [&](const Kulcs& k) { return k.afakod == afakod; });
}

void Sor::netto_beir(const Decimal& n, const Decimal& p) {
    netto = n;
    afa = afa_nettobol(n, p);
}

void Sor::brutto_beir(const Decimal& b, const Decimal& p) {
    afa = afa_bruttobol(b, p);
    // Net is the remainder and is not rounded separately, so net plus VAT gives back the typed
    // gross exactly.
    netto = b - afa;
}

void Sor::kulcs_valt(int kod, const Decimal& p) {
    afakod = kod;
    // brutto() is evaluated before either amount changes. 10000 + 2700 moved to 5 percent splits
    // 12700 into VAT 605 and net 12095.
    brutto_beir(brutto(), p);
}

void Sor::nullaz() {
    rovat.clear();
    afakod = 0;
    netto = Decimal(0);
    afa = Decimal(0);
}

Osszeg osszesit(const Sorok& sorok) {
    Osszeg o;
    for (const Sor& s : sorok) {
        o.netto += s.netto;
        o.afa += s.afa;
    }
    o.brutto = o.netto + o.afa;
    return o;
}

void Tetel::osszesit() {
    Osszeg o = cashbook::osszesit(sorok);
    nettossz = o.netto;
    afaossz = o.afa;
    bruttossz = o.brutto;
}

Decimal egyenleg_valtozas(const Tetel& t) { return t.bevet ? t.bruttossz : -t.bruttossz; }

// Columns 1-9 map to indexes 0-8, and VAT and gross follow at 9-12. An expense line in column 3
// with net 1000 and VAT 270 adds 1000 to e[2], 270 to e[11] and 1270 to e[12].
OszlopOsszegek oszlop_osszegek(const Tetel& t) {
    OszlopOsszegek o;
    auto& e = o.ertek;
    for (int i = 0; i < kSorok; ++i) {
        const Sor& s = t.sorok[size_t(i)];
        if (i > 0 && s.oszlop <= 0) continue;
        if (t.bevet) {
            e[9] += s.afa;
            e[10] += s.netto + s.afa;
            if (s.oszlop == 1 || s.oszlop == 2) e[size_t(s.oszlop - 1)] += s.netto;
        } else {
            e[11] += s.afa;
            e[12] += s.netto + s.afa;
            if (s.oszlop >= 3 && s.oszlop <= 9) e[size_t(s.oszlop - 1)] += s.netto;
        }
    }
    return o;
}

// Columns come from the lines but VAT and balance from the stored totals, so t.osszesit() must
// have run after the last change to a line.
void Futo::hozzaad(const Tetel& t, bool penztar) {
    for (const Sor& s : t.sorok)
        if (s.oszlop >= 1 && s.oszlop <= kOszlopok) go[size_t(s.oszlop - 1)] += s.netto;
    (t.bevet ? gafabe : gafavi) += t.afaossz;
    (penztar ? penzegyenl : bankegyenl) += egyenleg_valtozas(t);
}

bool tartomanyban(std::string_view kod, std::string_view tol, std::string_view ig) {
    if (ures_kod(kod) || ures_kod(ig)) return false;
    // Padding makes a short code sort before its longer forms: "110" lies below a range starting
    // at "1100".
    std::string k = negy(kod);
    return k >= negy(tol) && k <= negy(ig);
}

bool teljes_tartomanyban(std::string_view kod, std::string_view tol, std::string_view ig) {
    return !ures_kod(tol) && tartomanyban(kod, tol, ig);
}

void tomorit(Sorok& sorok) {
    for (int i = kSorok - 1; i >= 1; --i) {
        Sor& s = sorok[size_t(i)];
        if (s.ures()) {
            s.nullaz();
            continue;
        }
        for (int j = i - 1; j >= 0; --j) {
            Sor& cel = sorok[size_t(j)];
            if (!cel.ures()) continue;
            cel = s;
            s.nullaz();
            s.oszlop = 0;
            break;
        }
    }
}

Result<Kiegyenlites> kiegyenlit(const Sorok& szamla, const Osszeg& szamla_ossz, const Sorok& tetel,
                                const Osszeg& tetel_ossz, const std::array<int, kSorok>& eredet) {
    if (tetel_ossz.brutto.abs() > szamla_ossz.brutto.abs()) return Error(ErrorKind::Invalid, kNagyobbFizetes);
    Kiegyenlites k;
    Osszeg fizetett;
    for (int i = 0; i < kSorok; ++i) {
        Sor& ki = k.kifizetett[size_t(i)];
        ki.rovat = szamla[size_t(i)].rovat;
        ki.oszlop = szamla[size_t(i)].oszlop;
        ki.afakod = szamla[size_t(i)].afakod;
    }
    for (int e = 0; e < kSorok; ++e) {
        int i = eredet[size_t(e)];
        // Added lines are skipped here; several entry lines may name the same invoice line, and
        // their amounts add up.
        if (i < 0 || i >= kSorok) continue;
        Sor& ki = k.kifizetett[size_t(i)];
        ki.netto += tetel[size_t(e)].netto;
        ki.afa += tetel[size_t(e)].afa;
        fizetett.netto += tetel[size_t(e)].netto;
        fizetett.afa += tetel[size_t(e)].afa;
    }
    fizetett.brutto = fizetett.netto + fizetett.afa;
    // A negative invoice takes a negative payment; an invoice totalling 0 cannot be settled, as no
    // nonzero payment shares its sign.
    if (fizetett.brutto.is_zero() || fizetett.brutto.sign() != szamla_ossz.brutto.sign())
        return Error(ErrorKind::Invalid, kRosszElojel);
    // The first check saw the whole entry, this one only matched lines: against an invoice of
    // 1270, a matched 1500 with an added -300 passes there at 1200 and is refused here.
    if (fizetett.brutto.abs() > szamla_ossz.brutto.abs()) return Error(ErrorKind::Invalid, kNagyobbFizetes);
    k.teljes = fizetett.brutto.abs() == szamla_ossz.brutto.abs();
    // Only the gross decides full payment, however it is spread over the lines; the remainder then
    // stays empty.
    if (k.teljes) return k;
    k.maradek = szamla;
    for (int i = 0; i < kSorok; ++i) {
        k.maradek[size_t(i)].netto -= k.kifizetett[size_t(i)].netto;
        k.maradek[size_t(i)].afa -= k.kifizetett[size_t(i)].afa;
    }
    k.maradek_ossz = {szamla_ossz.netto - fizetett.netto, szamla_ossz.afa - fizetett.afa,
                      szamla_ossz.brutto - fizetett.brutto};
    // Must follow the subtraction, which pairs lines by index; compacting moves them.
    tomorit(k.maradek);
    return k;
}

}  // namespace vexo::cashbook
