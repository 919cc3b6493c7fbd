// The pieces several years of the monthly declaration share.
#include "taxforms/bev08seged.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "payrollcore/codes/kiesoido.h"
#include "shell/helpers.h"

namespace vexo::taxforms {

namespace {

// The format must take exactly one int. snprintf cuts the result at 31 characters, far more than
// the field names and day codes built here need.
std::string fmt(const char* f, int n) {
    char b[32];
    std::snprintf(b, sizeof b, f, n);
    return b;
}

void hozzaad(Mezok08& m, const std::string& mezo, const Decimal& d) { m.set(mezo, m.szam(mezo) + d); }

// A day of a suspension period: an empty end runs on (to the end of what is looked at).
bool tartalmaz(const Kieso& k, Date nap) {
    // Both ends count as inside: a period from the 3rd to the 5th holds the 3rd, 4th and 5th. A
    // period without a start holds no day at all.
    if (k.tol.is_empty() || nap < k.tol) return false;
    return k.ig.is_empty() || nap <= k.ig;
}

}  // namespace

// ---- sheet rules ---------------------------------------------------------------------------------

Decimal osszeg(const Mezok08& m, std::initializer_list<const char*> mezok) {
    Decimal s;
    for (const char* f : mezok) s += m.szam(f);
    return s;
}

Decimal osszeg(const Mezok08& m, const std::vector<std::string>& mezok) {
    Decimal s;
    for (const std::string& f : mezok) s += m.szam(f);
    return s;
}

bool benne(std::string_view k, std::initializer_list<const char*> mezok) {
    return std::any_of(mezok.begin(), mezok.end(), [&](const char* f) { return k == f; });
}

// Called with the field that changed: the first row that has it as b or c gets d = b - c. False
// means no row depends on the field and nothing was set, so the caller can try other rules.
bool kulonbseg(Mezok08& m, std::string_view mezo, std::initializer_list<Kulonbseg08> sorok) {
    for (const Kulonbseg08& r : sorok)
        if (mezo == r.b || mezo == r.c) {
            m.set(r.d, m.szam(r.b) - m.szam(r.c));
            return true;
        }
    return false;
}

// Totals of row 0428 by column. The columns do not add the same rows: "ba" takes 0420 to 0427,
// "ca" just 0423, 0426 and 0427, while "da" and "ea" start at 0423.
void kulonadoszam(Mezok08& m) {
    m.set("f0428ba", osszeg(m, {"f0420ba", "f0421ba", "f0422ba", "f0423ba", "f0424ba", "f0425ba", "f0426ba", "f0427ba"}));
    m.set("f0428ca", osszeg(m, {"f0423ca", "f0426ca", "f0427ca"}));
    m.set("f0428da", osszeg(m, {"f0423da", "f0424da", "f0425da", "f0426da", "f0427da"}));
    m.set("f0428ea", osszeg(m, {"f0423ea", "f0424ea", "f0425ea", "f0426ea", "f0427ea"}));
}

// The tax in f0424da is itself a term of the "da" total, so it has to be set before kulonadoszam
// runs.
void osztalekado(Mezok08& m, const Szabaly08& sz) {
    m.set("f0424da", forint(m.szam("f0424ba") * sz.osztalekado / Decimal(100)));
    kulonadoszam(m);
}

// These seventeen fields and the four handled in kulonado_egyszfog_valtozott together are the
// terms added up in kulonadoszam, with no field in both lists. A term added to the totals needs a
// place in one of them.
bool kulonado_elhagyva(std::string_view k) {
    return benne(k, {"f0420ba", "f0421ba", "f0422ba", "f0423ba", "f0423ca", "f0423da", "f0423ea", "f0424da", "f0424ea",
                     "f0425ba", "f0425da", "f0426ba", "f0426da", "f0426ea", "f0427ba", "f0427da", "f0427ea"});
}

// Tries the rules from the most specific on: f0424ba recomputes the tax and then the totals, the
// three listed fields just the totals, and the rest is left to the rows 805 to 820. True means
// some total was recomputed.
bool kulonado_egyszfog_valtozott(Mezok08& m, std::string_view k, const Szabaly08& sz) {
    if (k == "f0424ba") {
        osztalekado(m, sz);
        return true;
    }
    if (benne(k, {"f0425ea", "f0426ca", "f0427ca"})) {
        kulonadoszam(m);
        return true;
    }
    return egyszfog_valtozott(m, k);
}

bool egyszfog_valtozott(Mezok08& m, std::string_view k) {
    if (!egyszfog_sor(k)) return false;
    egyszfoglossz(m);
    return true;
}

// Recomputes both totals from the sixteen rows instead of adjusting them by the change, so calling
// it again gives the same result.
void egyszfoglossz(Mezok08& m) {
    Decimal d, e;
    for (int r = 805; r <= 820; ++r) {
        d += m.szam("f" + std::to_string(r) + "d");
        e += m.szam("f" + std::to_string(r) + "e");
    }
    m.set("f821d", d);
    m.set("f821e", e);
}

// Accepts keys such as "f812d". The length is tested first because the indexes below need five
// characters; atoi turns a non-numeric middle into 0 or a short number, which the range test
// rejects.
bool egyszfog_sor(std::string_view k) {
    if (k.size() != 5 || k[0] != 'f' || (k[4] != 'd' && k[4] != 'e')) return false;
    const int r = std::atoi(std::string(k.substr(1, 3)).c_str());
    return r >= 805 && r <= 820;
}

// The three codes follow f21944: filled with fixed values when it has text, emptied when it has
// none, so they cannot stay behind after it is cleared.
void f21944_kodok(Mezok08& m) {
    const bool ures = m.szoveg("f21944").empty();
    m.set("f21947", ures ? "" : "60");
    m.set("f21946", ures ? "" : "000000");
    m.set("f21945", ures ? "" : "000");
}

// The rate is in percent: a base of 100000 at a rate of 27 gives 27000 before forint is applied.
void szocado_sor(Mezok08& m, const Szabaly08& sz) {
    m.set("f0441ca", forint(m.szam("f0440ca") * sz.szocado / Decimal(100)));
}

// ---- steps of the fill ----------------------------------------------------------------------------

void urit(Mezok08& m, std::string_view mezo) {
    // The present value decides the kind of empty: a number becomes 0, a date an empty date. Other
    // types become empty text, and so does a field that has no value yet.
    const Value* v = m.ertek(mezo);
    if (v && v->is_numeric()) m.set(mezo, Decimal(0));
    else if (v && v->type() == ValueType::Date) m.set(mezo, Date());
    else m.set(mezo, "");
}
void urit(Mezok08& m, std::initializer_list<const char*> mezok) {
    for (const char* f : mezok) urit(m, std::string_view(f));
}
void urit(Mezok08& m, const std::vector<std::string>& mezok) {
    for (const std::string& f : mezok) urit(m, std::string_view(f));
}

// An empty date on either side makes the result empty, so a missing end is not replaced by the
// other one. kesobbi has no such test and relies on the ordering of Date.
Date korabbi(Date a, Date b) { return a.is_empty() || b.is_empty() ? Date() : std::min(a, b); }
Date kesobbi(Date a, Date b) { return std::max(a, b); }

Date honap_eleje(int ev, int ho) { return Date::from_ymd(ev, ho, 1).value_or(Date()); }
Date honap_vege(int ev, int ho) { return Date::from_ymd(ev, ho, Date::days_in_month(ev, ho)).value_or(Date()); }

// Starts from the whole month and cuts it by entry and exit: for March with entry on the 10th and
// no exit it gives 10 to 31 March. An entry after the month's end leaves tol later than ig.
void idoszak08(int ev, int ho, Date belepdat, Date kilepdat, Date& tol, Date& ig) {
    tol = honap_eleje(ev, ho);
    ig = honap_vege(ev, ho);
    if (!belepdat.is_empty() && belepdat > tol) tol = belepdat;
    if (!kilepdat.is_empty() && kilepdat < ig) ig = kilepdat;
}

// Month and day as four digits: 3 and 7 give "0307".
std::string honapnap(int ho, int nap) { return fmt("%02d", ho) + fmt("%02d", nap); }

std::optional<Uzenet08> jogviszony_hiba(const Bemenet08& be) {
    const std::string j = shell::text::trim(be.alkalm.jogvssz);
    // Blank and "000" both count as not set; an empty optional means the fill may go on.
    if (!j.empty() && j != "000") return std::nullopt;
    return Uzenet08{shell::Ikon::Figyelmeztetes, kCimHibasAdat,
                    "Az Alkalmazott törzs => Jogviszony alatt a jogviszony sorszáma hibás, kérem, ellenőrizze "
                    "(min. érték: 001)!\nA nyomtatvány nem tölthető fel!"};
}

std::optional<Uzenet08> jovedelemsor_hiba(const Bemenet08& be, std::string_view sor, const std::string& rovid) {
    // The check of the employment number comes first, so when both are wrong the user sees that
    // message alone.
    if (auto u = jogviszony_hiba(be)) return u;
    if (!shell::text::trim(sor).empty()) return std::nullopt;
    return Uzenet08{shell::Ikon::Figyelmeztetes, kCimHibasAdat,
                    "Az Alkalmazott törzs => Jogviszony alatt a " + rovid +
                        "-as sor sorszáma nincs kitöltve, kérem, ellenőrizze!\nA nyomtatvány nem tölthető fel!"};
}

// The month becomes a letter: 1 gives "f0460aa", 12 gives "f0460la". The argument must be 1 to 12,
// since nothing is checked here.
std::string honapjel(int ho) { return std::string("f0460") + char('a' + ho - 1) + "a"; }

void honapjelek(Mezok08& m, int ho, bool jelol) {
    // Clears the twelve marks before setting one, so a mark from an earlier fill for another month
    // does not remain. A month outside 1 to 12 leaves all of them empty.
    for (int h = 1; h <= 12; ++h) m.set(honapjel(h), "");
    if (jelol && ho >= 1 && ho <= 12) m.set(honapjel(ho), "X");
}

void levonas_okok(Mezok08& m, std::string_view nyugdijkod, const std::string& lap, const Levonasok08& l,
                  Kimenet08& ki) {
    // With no base there is nothing to deduct, so a zero deduction needs no reason.
    if (m.szam(l.alap).is_zero()) return;
    // A text comparison: blank and "0" are not greater than "0", while "1" is.
    const bool nyugdijas = shell::text::trim(nyugdijkod) > "0";
    auto uzen = [&](const char* sor, const char* mi, const char* kod) {
        ki.uzenetek.push_back({shell::Ikon::Informacio, "Figyelem!",
                               "A " + lap + " lap " + sor + ". sorában a " + mi +
                                   " levonás elmaradásának oka kitöltésre került (" + kod +
                                   "), kérjük, ellenőrizze és szükség esetén módosítsa!"});
    };
    // The two reasons use opposite codes: a pensioner gets "2" here and "4" for the other
    // deduction, anyone else "4" here and "2" there. The user is told just in the second case.
    if (m.szam(l.pb).is_zero()) {
        m.set(l.pb_ok, nyugdijas ? "2" : "4");
        if (!nyugdijas) uzen(l.pb_sor, "pénzbeli eb. járulék", "4");
    }
    if (m.szam(l.mp).is_zero()) {
        m.set(l.mp_ok, nyugdijas ? "4" : "2");
        if (!nyugdijas) uzen(l.mp_sor, "munkaerő-piaci járulék", "2");
    }
}

void jovedelem_sorok(Mezok08& m, const Bemenet08& be) {
    // Income without costs: the row number leads straight to the one field that receives the
    // income.
    static const std::map<std::string, std::string, std::less<>> egyszeru = {
        {"360", "f0360da"}, {"363", "f0362da"}, {"364", "f0363da"}, {"367", "f0366da"}};
    // Income with costs: the row number leads to a field prefix, completed below with "ba" for
    // revenue, "ca" for costs and "da" for income. Row 367 is in both maps, and both add to
    // f0366da.
    static const std::map<std::string, std::string, std::less<>> koltseges = {
        {"361", "f0361"}, {"362", "f0368"}, {"365", "f0364"}, {"366", "f0365"}, {"367", "f0366"}};
    for (size_t i = 0; i < be.jovsorok.size(); ++i) {
        const Jovedelemsor& s = be.jovsorok[i];
        const std::string kod = shell::text::trim(s.jc);
        if (kod.empty()) continue;
        auto t = be.jovtip08.find(kod);
        if (t == be.jovtip08.end()) continue;
        const std::string sor = shell::text::trim(t->second);
        // The position in jovsorok decides the kind: the first ten entries, indexes 0 to 9, are
        // read without costs, later ones with costs.
        if (i < 10) {
            auto f = egyszeru.find(sor);
            // Amounts are added to what the field holds, since several entries can lead to the
            // same row. The fields must therefore be reset before a repeated fill, or the amounts
            // double.
            if (f != egyszeru.end()) hozzaad(m, f->second, s.jov);
            continue;
        }
        auto f = koltseges.find(sor);
        if (f == koltseges.end()) continue;
        // Row 367 gets no cost type; its amounts are still added below.
        if (sor != "367") m.set(f->second + "aa", shell::text::trim(s.ktgtip));
        hozzaad(m, f->second + "ba", s.bev);
        hozzaad(m, f->second + "ca", s.ktg);
        hozzaad(m, f->second + "da", s.jov);
    }
}

void osztalekeloleg(Mezok08& m, const Bemenet08& be, Kimenet08& ki) {
    if (be.ber.ovoe.is_zero()) return;
    // The reduction stops at zero: 10000 less an advance of 12000 gives 0, not -2000.
    m.set("f0424ea", std::max(Decimal(0), m.szam("f0424ea") - be.ber.ovoe));
    ki.uzenetek.push_back({shell::Ikon::Informacio, "Osztalékelőleg",
                           "Az illetőnek volt osztalékká vált előző évben kifizetett osztalékelőlege! Kérem, "
                           "ellenőrizze az erre vonatkozó adatokat!"});
}

// Narrows a period already in the form: the start can move later and the end earlier. A null field
// name leaves that end alone.
void idoszak_szukit(Mezok08& m, const char* tol_mezo, Date tol, const char* ig_mezo, Date ig) {
    if (tol_mezo) m.set(tol_mezo, kesobbi(m.datum(tol_mezo), tol));
    if (ig_mezo) m.set(ig_mezo, korabbi(m.datum(ig_mezo), ig));
}

void start_karrierhid(Mezok08& m, const Bemenet08& be) {
    const Ber08& b = be.ber;
    // Any of the three amounts keeps the mark and cuts the period at starterv; an empty starterv
    // empties f0635ca, because korabbi returns an empty date. Without an amount the mark f16512 is
    // removed.
    if ((b.astart0 + b.astart1 + b.astart2) > Decimal(0)) idoszak_szukit(m, nullptr, Date(), "f0635ca", be.alkalm.starterv);
    else m.set("f16512", "");
    if (b.khkedv > Decimal(0)) idoszak_szukit(m, "f0650aa", be.alkalm.karkedvtol, "f0650ca", be.alkalm.karkedvig);
}

void start_allaskereso_1011(Mezok08& m, const Ber08& b) {
    // The total row is filled when an allowance was used; otherwise the mark f16512 is cleared and
    // f0686ca keeps its value.
    if ((b.astart0 + b.astart1 + b.astart2) > Decimal(0))
        m.set("f0686ca", osszeg(m, {"f0687ca", "f0688ca", "f0689ca", "f0690ca"}));
    else
        m.set("f16512", "");
    if (b.tmkedva > Decimal(0)) m.set("f0765ca", osszeg(m, {"f0766ca", "f0767ca", "f0768ca", "f0769ca"}));
}

// Works from the three marks already in the form, so they must be filled, and cleared where not
// due, before this call. With a single mark or none nothing changes; with all three the branches
// run one after the other and write the same szocado into f0668ca.
void ket_kedvezmeny(Mezok08& m, const Decimal& szocado) {
    const bool start = !m.szoveg("f16512").empty(), kh = !m.szoveg("f23759").empty(),
               netto = !m.szoveg("f23760").empty();
    auto nullaz_sorok = [&](std::initializer_list<int> sorok) {
        for (int r : sorok) {
            // Row 642 stands for the fields f0642aa and f0642ca, the base and the amount.
            m.set(fmt("f0%daa", r), Decimal(0));
            m.set(fmt("f0%dca", r), Decimal(0));
        }
    };
    if (start && kh) {
        nullaz_sorok({642, 643, 644, 645, 653, 654});
        m.set("f0668ca", szocado);
    }
    if (start && netto) {
        nullaz_sorok({642, 643, 644, 645});
        m.set("f0665ca", Decimal(0));
        m.set("f0668ca", szocado);
    }
    if (kh && netto) {
        nullaz_sorok({653, 654});
        m.set("f0665ca", Decimal(0));
        m.set("f0668ca", szocado);
    }
}

void egyeb_kedvezmeny(Mezok08& m, const Bemenet08& be) {
    const Decimal alap = be.ber.armkedv, kedv = be.ber.rmkedv;
    // An allowance without a base has no rate: nothing is filled.
    if ((alap + kedv).is_zero() || alap.is_zero()) return;
    // The rate is worked back from the amounts, since the payroll record holds just the base and
    // the allowance.
    const Decimal szazalek = kedv * Decimal(100) / alap;
    for (const Szabaly08::Kedvezmeny& k : be.sz.kedvezmenyek) {
        const Decimal arany = k.arany.normalized();
        // Compares at the precision of the listed rate, so rounding in the amounts does not
        // prevent a match: 1450 on a base of 10003 is 14.4957 percent, which at one decimal equals
        // a rate of 14.5. When no rate matches, nothing is filled.
        if (szazalek.round(arany.scale()) != arany) continue;
        m.set(fmt("f0%daa", k.sor), alap);
        m.set(fmt("f0%dca", k.sor), kedv);
        // Four rows further down the same base appears again, with the part still payable at
        // fizetendo percent.
        m.set(fmt("f0%daa", k.sor + 4), alap);
        m.set(fmt("f0%dca", k.sor + 4), forint(alap * k.fizetendo / Decimal(100)));
        return;
    }
}

void mentesido(Mezok08& m, const Bemenet08& be, int elso) {
    int sor = elso;
    for (const Kieso& k : be.kiesok) {
        // Row 538 is the last one; periods beyond it are not entered.
        if (sor > 538) break;
        const auto h = payroll::honapra({k.kod, k.tol, k.ig}, be.ev, be.ho);  // an open end runs to the month's end
        if (!h) continue;
        // The row number advances here, after the test above, so a period that honapra gives no
        // result for leaves no gap between the rows.
        const std::string f = fmt("f0%d", sor++);
        m.set(f + "aa", shell::text::trim(k.kod));
        m.set(f + "ba", h->tol);
        m.set(f + "ca", h->ig);
    }
    // Empties the rows left over, so periods of an earlier fill do not remain. With elso 535 and
    // two periods, 535 and 536 are filled, 537 and 538 cleared.
    for (; sor <= 538; ++sor) {
        const std::string f = fmt("f0%d", sor);
        m.set(f + "aa", "");
        m.set(f + "ba", Date());
        m.set(f + "ca", Date());
    }
}

bool alkalmi_konyv(Mezok08& m, const Bemenet08& be, const Ev08& ev, int tabla) {
    // Returns before touching the form when there is no casual work in the month, so the caller
    // can fill it another way.
    if (!be.alkmv || be.alkmv->ossznap == 0) return false;
    const Alkalmazott08& a = be.alkalm;
    const std::string mny = shell::text::trim(a.mnykod);
    // The code "0000" stands for none: f020a stays blank and the rows below get no "X".
    m.set("f020a", mny == "0000" ? std::string() : mny);
    m.set(ev.kulcs(tabla, "f15951"), shell::text::trim(a.nyugdijkod));
    m.set(ev.kulcs(tabla, "f15952"), "96");
    m.set(ev.kulcs(tabla, "f15957"), "000000");
    m.set(ev.kulcs(tabla, "f15958"), "000");
    // Rows 720 to 750 are thirty-one, one for each possible day. Days without a stamp take no row,
    // so stamps on the 3rd and the 9th go to rows 720 and 721.
    int sor = 720;
    for (int d = 1; d <= 31 && sor <= 750; ++d) {
        if (be.alkmv->belyeg[size_t(d - 1)].is_zero()) continue;
        const std::string f = fmt("f0%d", sor);
        m.set(ev.kulcs(tabla, f + "aa"), std::to_string(d));
        m.set(ev.kulcs(tabla, f + "ba"), be.alkmv->belyeg[size_t(d - 1)]);
        m.set(ev.kulcs(tabla, f + "ca"), mny == "0000" ? "" : "X");
        ++sor;
    }
    return true;
}

void osztalekeloleg_1025(Mezok08& m, const Bemenet08& be, Kimenet08& ki) {
    const Decimal ovoe = be.ber.ovoe;
    if (ovoe.is_zero()) return;
    m.set("f0431ea", std::max(Decimal(0), m.szam("f0431ea") - ovoe));
    // The advance is set against row 0431 first, and what remains of it against 0432. With 10000
    // and 6000 in "da", an advance of 12000 leaves min(6000, 4000) = 4000 here, while one of 8000
    // leaves the full 6000.
    m.set("f0432ea", std::max(Decimal(0), std::min(m.szam("f0432da"), m.szam("f0432da") + m.szam("f0431da") - ovoe)));
    ki.uzenetek.push_back({shell::Ikon::Informacio, "Osztalékelőleg",
                           "Az illetőnek volt osztalékká vált előző évben kifizetett osztalékelőlege! Kérem, "
                           "ellenőrizze az erre vonatkozó adatokat!"});
}

bool egyszerusitett(Mezok08& m, const Bemenet08& be, std::string_view nykod) {
    if (!be.alkmv || be.alkmv->ossznap == 0) return false;
    m.set("f21944", shell::text::trim(nykod));
    m.set("f21947", "60");
    m.set("f21946", "000000");
    m.set("f21945", "000");
    int sor = 804;  // the row before the first (805 is the sheet's first row)
    // Not 0: on the 1st the test below compares with day 0, and a starting value of 0 would look
    // like a running stretch, so no row would be opened.
    int elozo = -1;
    Decimal jov, belyeg;
    // Joins consecutive days with income into one row. Income on the 3rd, 4th, 5th and 9th of
    // March gives row 805 for 0303 to 0305 and row 806 for 0309 to 0309.
    for (int d = 1; d <= 31; ++d) {
        if (be.alkmv->jov[d - 1].is_zero()) continue;
        if (elozo != d - 1) {
            if (sor == 820) break;  // sixteen rows; a month has no more runs
            ++sor;
            m.set(fmt("f%da", sor), fmt("%02d", be.alkalm.alkmvtip));
            m.set(fmt("f%db", sor), honapnap(be.ho, d));
            // A new run starts its own sums; without the reset it would carry the amounts of the
            // run before.
            jov = belyeg = Decimal(0);
        }
        jov += be.alkmv->jov[d - 1];
        belyeg += be.alkmv->belyeg[d - 1];
        // End day and sums are rewritten for each day of the run, so the row is complete whenever
        // the run stops and needs no closing step.
        m.set(fmt("f%dc", sor), honapnap(be.ho, d));
        m.set(fmt("f%dd", sor), jov);
        m.set(fmt("f%de", sor), belyeg);
        elozo = d;
    }
    // The totals come last, because they are read back from the rows just written.
    egyszfoglossz(m);
    return true;
}

// Returns the proportional service days, or nothing when proportioning does not apply. It compares
// the earnings with the minimum wage due for the insured days; forms call it through aranyos_evi,
// which passes the months and the attendance codes of the year.
std::optional<Decimal> aranyos_napok(const std::vector<SzolgalatiHo>& honapok, const std::vector<Kieso>& kiesok,
                                     int ev, const Decimal& minimalber, const Decimal& minoszto, const Naprend08& rend) {
    int biztositott = 0, foglalkoztatott = 0, szunetel = 0;
    Decimal minimum, kereset;
    for (const SzolgalatiHo& h : honapok) {
        if (h.ho < 1 || h.ho > 12) continue;
        const int napok = Date::days_in_month(ev, h.ho);
        int bizt = 0;
        for (int d = 1; d <= napok; ++d) {
            // An attendance string shorter than the month counts as blank at the end, and a blank
            // day is not an employed day.
            const char kod = d <= int(h.jelenlet.size()) ? h.jelenlet[size_t(d - 1)] : ' ';
            if (kod == ' ') continue;
            ++foglalkoztatott;
            if (rend.nem_biztositott.find(kod) == std::string_view::npos) {
                ++bizt;
                continue;
            }
            // With a service code in rend, the attendance alone decides about an uninsured day.
            // Otherwise the suspension periods below are searched.
            if (rend.szolgalati) {
                if (kod == rend.szolgalati) ++szunetel;
                continue;
            }
            const Date nap = *Date::from_ymd(ev, h.ho, d);
            // The first period holding the day decides and the search ends, so overlapping periods
            // do not count a day twice. Codes "11" and "12" add it to szunetel.
            for (const Kieso& k : kiesok)
                if (tartalmaz(k, nap)) {
                    const std::string kk = shell::text::trim(k.kod);
                    if (kk == "11" || kk == "12") ++szunetel;
                    break;
                }
        }
        biztositott += bizt;
        // A fully insured month costs the whole minimum wage whatever its length; a partial one is
        // proportional. With 90000, a divisor of 30 and 10 insured days it is 30000.
        minimum += bizt == napok ? minimalber : forint(minimalber * Decimal(bizt) / minoszto);
        kereset += h.kereset;
    }
    // The zero test also guards the division below. Earnings that reach the minimum need no
    // proportioning.
    if (minimum.is_zero() || kereset >= minimum) return std::nullopt;
    // A started day counts as whole, hence ceil. With 30 insured days, earnings of 60000 and a
    // minimum of 90000 it is 20; two suspended days make it 22.
    const Decimal eredmeny = (Decimal(biztositott) * kereset / minimum).ceil() + Decimal(szunetel);
    // A result that covers all employed days is no reduction, so it is treated as none.
    if (eredmeny.is_zero() || eredmeny >= Decimal(foglalkoztatott)) return std::nullopt;
    return eredmeny;
}

Uzenet08 aranyos_uzenet(const std::string& nev, const Decimal& napok) {
    return {shell::Ikon::Informacio, "Arányos szolgálati idő",
            shell::text::trim(nev) + " arányos szolgálati idő: " + napok.to_string(0) + " nap"};
}

Uzenet08 aranyos_megallapitva() {
    return {shell::Ikon::Informacio, "Arányos szolgálati idő", "Arányos szolgálati idő megállapítva, kérem, ellenőrizze!"};
}

void fejlec080810(Mezok08& m, const Bemenet08& be, const Fejlec08& f) {
    Decimal sum;
    for (const std::string& s : f.osszeg) sum += m.szam(s);
    const auto fejlec08 = {"f15810", "f15811", "f15813", "f15814", "f15250", "f15251"};
    const auto sor523 = {"f0523aa", "f0523ba", "f0523ca", "f0524aa", "f0524ba", "f0524ca"};
    // Without contributions the lap09 fields are emptied; the header and the rows 0523 and 0524 go
    // too, but only if feor08 is blank.
    if (sum.is_zero()) {
        urit(m, f.lap09);
        if (shell::text::trim(be.alkalm.feor08).empty()) {
            urit(m, fejlec08);
            urit(m, sor523);
        }
    }
    // These two kinds of employment lose the rows 0523 and 0524 whether or not there are
    // contributions.
    if (be.alkalm.alkmin == "41" || be.alkalm.alkmin == "46") {
        urit(m, sor523);
        if (shell::text::trim(be.alkalm.feor).empty()) urit(m, fejlec08);
    }
}

Eho08 kedvezmeny_eho(const Bemenet08& be, const Decimal& ehonap, const Naprend08& rend) {
    const int napok = Date::days_in_month(be.ev, be.ho);
    int bizt = 0;
    for (int d = 1; d <= napok; ++d) {
        const char c = d <= int(be.ber.jelenlet.size()) ? be.ber.jelenlet[size_t(d - 1)] : ' ';
        if (c != ' ' && rend.nem_biztositott.find(c) == std::string_view::npos) ++bizt;
    }
    const Szabaly08& sz = be.sz;
    // Weekly hours outside the limits are moved to the nearer one; clamp needs eho_ora_min not
    // greater than eho_ora_max.
    const Decimal ora = std::clamp(be.alkalm.hetiora, sz.eho_ora_min, sz.eho_ora_max);
    Eho08 e;
    // The daily amount is scaled by hours and days. For 64 a day, a limit of 40 hours, 20 hours
    // worked and 10 insured days it is 64 / 40 * 20 * 10 = 320. A full month uses eho_napok
    // instead of its calendar days.
    e.osszeg = forint(ehonap / sz.eho_ora_max * ora * (bizt == napok ? sz.eho_napok : Decimal(bizt)));
    // Uses the hours as entered, not the clamped ones.
    e.reszmunkaido = be.alkalm.hetiora < sz.eho_teljes;
    return e;
}

void aranyos_evi(Mezok08& m, const Bemenet08& be, Kimenet08& ki, Decimal (*kereset)(const BerHo08&),
                 const Naprend08& rend, bool diak) {
    const Alkalmazott08& a = be.alkalm;
    const bool kilep = a.kilepdat.year() == be.ev && a.kilepdat.month() == be.ho;
    // The yearly figure is worked out in the month of leaving or in December; in other months
    // f0544ba keeps what it has.
    if (!kilep && be.ho != 12) return;
    if (a.tarsasvall || (diak && a.alkmin == "46")) {
        urit(m, "f0544ba");
        return;
    }
    // Without a payroll record of the month nothing is computed, and the field is left as it is
    // rather than emptied.
    if (be.ber.ho != be.ho) return;
    std::vector<SzolgalatiHo> honapok;
    // Which earnings count is chosen by the caller through the function pointer kereset; the rest
    // of the calculation is common.
    for (const BerHo08& h : be.evi_berek) honapok.push_back({h.ho, h.jelenlet, kereset(h)});
    const auto napok = aranyos_napok(honapok, be.kiesok, be.ev, be.sz.minimalber, be.sz.minoszto, rend);
    if (!napok) {
        urit(m, "f0544ba");
        return;
    }
    ki.uzenetek.push_back(aranyos_uzenet(a.nev, *napok));
    m.set("f0544ba", *napok);
}

void jarulek_okok(Mezok08& m, std::string_view nykod, const std::string& lap, Kimenet08& ki) {
    if (m.szam("f0573ca").is_zero()) return;
    const bool nyugdijas = shell::text::trim(nykod) > "0";
    // Here a reason is filled in for pensioners only; for others a zero f0576ca stays without one.
    if (m.szam("f0576ca").is_zero() && nyugdijas) m.set("f0576aa", "2");
    if (!m.szam("f0578ca").is_zero()) return;
    if (nyugdijas) {
        m.set("f0578aa", "4");
        return;
    }
    // The user is told only about this code; the pensioner's code above is set without a message.
    m.set("f0578aa", "2");
    ki.uzenetek.push_back({shell::Ikon::Informacio, "Figyelem!",
                           "A " + lap + " lap 569. sorában a munkaerő-piaci járulék levonás elmaradásának oka "
                           "kitöltésre került (2), kérjük, ellenőrizze és szükség esetén módosítsa!"});
}

void fejlec_1011(Mezok08& m, const Alkalmazott08& a, const Decimal& jarulekok, bool visszalepes) {
    static const auto lap09 = {"f15810", "f15811", "f15813", "f15814", "f15250", "f15251"};
    static const auto sor523 = {"f0523aa", "f0523ba", "f0523ca", "f0524aa", "f0524ba", "f0524ca"};
    const bool feor = !shell::text::trim(a.feor).empty();
    if (jarulekok.is_zero()) {
        urit(m, {"f15449", "f15450", "f15453", "f15454", "f15455", "f15768"});
        if (!feor) {
            urit(m, lap09);
            urit(m, {"f0541ba", "f0541ca"});
            urit(m, sor523);
        }
    }
    if (a.alkmin == "41" || a.alkmin == "46") {
        urit(m, sor523);
        // The header goes only if no start date in f0541ba and no feor speaks for keeping it. With
        // visszalepes a date in f0542ba keeps it as well.
        if (m.datum("f0541ba").is_empty() && !feor && (!visszalepes || m.datum("f0542ba").is_empty())) urit(m, lap09);
    }
}

const Fejlec08& fejlec_1213() {
    static const Fejlec08 f{[] {
                                // The contributions tested for zero in fejlec080810: f0560ca to
                                // f0568ca and f0573ca to f0578ca. The list is built on the first
                                // call and shared afterwards.
                                std::vector<std::string> v = sorozat("f0", 560, 568, "ca");
                                for (std::string& s : sorozat("f0", 573, 578, "ca")) v.push_back(std::move(s));
                                return v;
                            }(),
                            {"f15449", "f15450", "f15453", "f15454", "f15455", "f15768"}};
    return f;
}

// Both limits are included, and tol above ig gives an empty list. Numbers are not padded, so a
// leading zero belongs in the prefix: "f0", 560, 561, "ca" gives f0560ca and f0561ca.
std::vector<std::string> sorozat(const char* elo, int tol, int ig, const char* utan) {
    std::vector<std::string> v;
    for (int i = tol; i <= ig; ++i) v.push_back(elo + std::to_string(i) + utan);
    return v;
}

// ---- the parts of a descriptor the years share -----------------------------------------------------

std::vector<Sor08> fejlec08(std::vector<std::string> kodok, std::vector<std::string> idoszak) {
    return {{"", "Alkalmazás minősége:", std::move(kodok)},
            {"", "A biztosítási jogviszony-, ellátások folyósításának időtartama:", std::move(idoszak)}};
}

void c_sorok08(std::vector<Sor08>& v, std::initializer_list<std::pair<int, const char*>> sorok) {
    for (auto [r, felirat] : sorok) v.push_back({std::to_string(r), felirat, {"f0" + std::to_string(r) + "ca"}});
}

// The names follow from the two-digit year: 2014 gives "1408", "1408M", "1408m", "beraszol1408"
// and "berbea14.dbf"; 2009 keeps its zero as "0908". The result is a base that a year can then
// alter.
Ev08 ev08_alap(int ev) {
    Ev08 e;
    e.ev = ev;
    e.rovid = fmt("%02d", ev % 100) + "08";
    e.kod = e.rovid + "M";
    e.urlap = e.rovid + "m";
    e.lista = "beraszol" + e.rovid;
    e.beallitas = "berbea" + fmt("%02d", ev % 100) + ".dbf";
    for (const char* t : {"", "2", "3"})
        e.tablak.push_back({std::string("k0608m") + t, e.rovid + "m" + t + ".dbf", e.kod + t});
    e.egyedi_sorok = 600;
    e.egyedi_dlapok = 6;
    e.egyedi_lapok = {{1, "-08", ""}, {2, "-09", ""}, {4, "-10", ""}, {5, "-11", ""}, {6, "-12", ""}, {7, "-13", ""}};
    e.koteg_sorok = 20000;
    e.koteg_dlapok = 7;
    // The third value links a batch sheet to a page in ismetlodo below; szemely08 looks it up
    // there to declare how many copies the person has. An empty one means a single copy.
    e.koteg_lapok = {{1, "-08", "6"}, {2, "-09", "7"}, {4, "-10", ""}, {6, "-11", "8"}, {7, "-12", "9"}, {8, "-13", ""}};
    e.ismetlodo = {{"6", "f15814"}, {"7", "f15768"}, {"8", "f16511"}, {"9", "f16475"}};
    e.kapcsolok = {{"f018a", "1", "H"}, {"f006a2", "1", "X"}};
    return e;
}

namespace {

// The page names are fixed in the descriptors, so an unknown one is a programming error: it is
// printed and the program stops.
const Lap08& lap_keres(const Ev08& ev, std::string_view oldal) {
    for (const Lap08& l : ev.lapok)
        if (l.oldal == oldal) return l;
    std::fprintf(stderr, "%s: no page %.*s\n", ev.kod.c_str(), int(oldal.size()), oldal.data());
    std::abort();
}

// The name a row is addressed by in LapAtvetel: its number, without one its first field, and
// without fields its caption.
const std::string& sorkulcs(const Sor08& s) {
    if (!s.szam.empty()) return s.szam;
    return s.mezok.empty() ? s.felirat : s.mezok.front();
}

}  // namespace

Lap08 lap_atvesz(const Ev08& ev, std::string_view oldal, const LapAtvetel& a) {
    // A copy, so the sheet of the year taken over from stays unchanged and its rows can be moved
    // out below.
    Lap08 lap = lap_keres(ev, oldal);
    lap.felirat = a.felirat;
    for (size_t i = 0; i < lap.szakaszok.size(); ++i) {
        Szakasz08& sz = lap.szakaszok[i];
        if (i < a.cimek.size() && !a.cimek[i].empty()) sz.cim = a.cimek[i];
        std::vector<Sor08> sorok;
        for (Sor08& s : sz.sorok) {
            // Renumbering comes first, so the other lists must name the row by its new number:
            // after "560" becomes "561", a new caption is looked up under "561". An empty new
            // number drops the row.
            if (auto it = a.szamok.find(s.szam); it != a.szamok.end()) {
                if (it->second.empty()) continue;
                s.szam = it->second;
            }
            if (std::find(a.elhagy.begin(), a.elhagy.end(), sorkulcs(s)) != a.elhagy.end()) continue;
            // Copied, not referenced: s.mezok may be replaced and s moved away before the last
            // lookup in utana.
            const std::string kulcs = sorkulcs(s);
            if (auto it = a.feliratok.find(kulcs); it != a.feliratok.end()) s.felirat = it->second;
            if (auto it = a.mezok.find(kulcs); it != a.mezok.end()) s.mezok = it->second;
            // Rows put in before or after go in as given; none of the changes above apply to them.
            if (auto it = a.elotte.find(kulcs); it != a.elotte.end())
                for (const Sor08& e : it->second) sorok.push_back(e);
            sorok.push_back(std::move(s));
            if (auto it = a.utana.find(kulcs); it != a.utana.end())
                for (const Sor08& u : it->second) sorok.push_back(u);
        }
        sz.sorok = std::move(sorok);
    }
    // New sections follow the inherited ones and are added after the loop, so cimek does not
    // rename them.
    for (const Szakasz08& sz : a.szakaszok) lap.szakaszok.push_back(sz);
    if (!a.oldal.empty()) lap.oldal = a.oldal;
    return lap;
}

Szakasz08 szakasz_atvesz(const Ev08& ev, std::string_view oldal, size_t index, std::string cim) {
    // An index past the last section throws from at(), while an unknown page aborts.
    Szakasz08 sz = lap_keres(ev, oldal).szakaszok.at(index);
    if (!cim.empty()) sz.cim = std::move(cim);
    return sz;
}

std::vector<Sor08> sorok_atvesz(const Ev08& ev, std::string_view oldal, std::initializer_list<Atvett08> sorok) {
    const Lap08& lap = lap_keres(ev, oldal);
    std::vector<Sor08> v;
    for (const Atvett08& a : sorok) {
        if (a.sajat) {
            v.push_back(*a.sajat);
            continue;
        }
        const Sor08* talalt = nullptr;
        // Rows are matched by their first field, and the first match in sheet order is kept. A
        // field found only in second place or later does not count.
        for (const Szakasz08& sz : lap.szakaszok)
            for (const Sor08& s : sz.sorok)
                if (!talalt && !s.mezok.empty() && s.mezok.front() == a.mezo) talalt = &s;
        if (!talalt) {
            std::fprintf(stderr, "%s page %s: no row of %s\n", ev.kod.c_str(), lap.oldal.c_str(), a.mezo);
            std::abort();
        }
        v.push_back(*talalt);
        if (a.felirat) v.back().felirat = a.felirat;
    }
    return v;
}

Ellenorzes08 ell_atvesz(const Ev08& ev, std::string_view mezo) {
    // Returns a copy, so a year can change the check it takes over without touching the source.
    if (const Ellenorzes08* e = ev.ellenorzes(mezo)) return *e;
    std::fprintf(stderr, "%s: no check of %.*s\n", ev.kod.c_str(), int(mezo.size()), mezo.data());
    std::abort();
}

// The message spells out the allowed codes in words and says whether empty is accepted, so uzenet,
// kodok and ures_is must be changed together.
Ellenorzes08 ell(std::vector<std::string> mezok, std::vector<std::string> kodok, std::string uzenet, std::string vissza,
                 bool ures_is) {
    Ellenorzes08 e;
    e.mezok = std::move(mezok);
    e.engedett = std::move(kodok);
    e.uzenet = std::move(uzenet);
    e.vissza = std::move(vissza);
    e.ures_is = ures_is;
    return e;
}

namespace ell08 {
Ellenorzes08 onellenorzes() { return ell({"f018a"}, {"H"}, "A mező csak H-t tartalmazhat, vagy üres lehet!"); }
Ellenorzes08 nincs_kotelezettseg() {
    return ell({"f019a"}, {"T"}, "A mező csak T betűt tartalmazhat, vagy üres lehet!");
}
Ellenorzes08 neme() {
    return ell({"f005a"}, {"1", "2"}, "A mezőben csak az alábbi értékek szerepelhetnek:\n\n1 - Férfi\n2 - Nő", "1", false);
}
Ellenorzes08 kulfoldi() { return ell({"f006a2"}, {"X"}, "A mező csak X-t tartalmazhat, vagy üres lehet!"); }
Ellenorzes08 szemelyi_kedvezmeny() {
    return ell({"f0403aa"}, {"X"}, "A mező csak az X értéket tartalmazhatja, vagy üres lehet!");
}
Ellenorzes08 elmaradas_oka() {
    return ell({"f0459a", "f0459b", "f0459c", "f0459d", "f0459e", "f0459f", "f0459g"},
               {"1", "2", "3", "4", "5", "6", "7", "8"},
               "A mező csak az 1, 2, 3, 4, 5, 6, 7 ill. 8 értéket tartalmazhatja, vagy üres lehet!");
}
Ellenorzes08 nyugdij(std::vector<std::string> mezok) {
    return ell(std::move(mezok), {"0", "1", "2", "3", "4", "5", "6", "7"},
               "A mező csak a 0, 1, 2, 3, 4, 5, 6 ill. 7 értéket tartalmazhatja, illetve üres lehet!");
}
Ellenorzes08 fejlec_nyugdij(std::vector<std::string> mezok) {
    Ellenorzes08 e = nyugdij(std::move(mezok));
    e.szabaly_elotte = true;
    return e;
}
Ellenorzes08 jelolesek() {
    return ell({"f16512", "f23759", "f23760"}, {"1", "2", "3", "4"},
               "A mező csak 1, 2, 3, ill. 4-et tartalmazhat, vagy üres lehet!");
}
Ellenorzes08 egyszfog_jelleg() {
    // The "a" fields of the rows egyszerusitett fills; it writes the type with two digits, which
    // is the form the codes have here.
    return ell(sorozat("f", 805, 820, "a"), {"01", "03", "04", "05"},
               "A mező csak a 01, 03, 04 vagy 05 értéket tartalmazhatja, vagy üres lehet!");
}
Ellenorzes08 masik_allam() { return ell({"f22524"}, {"X"}, "A mező csak a X-et tartalmazhat, illetve üres lehet!"); }
Ellenorzes08 t_jelek() { return ell({"f019a", "f021a"}, {"T"}, "A mező csak T betűt tartalmazhat, vagy üres lehet!"); }
Ellenorzes08 x_jelek() { return ell({"f006a2", "f0541aa"}, {"X"}, "A mező csak X-t tartalmazhat, vagy üres lehet!"); }
Ellenorzes08 mnyp_tag() {
    Ellenorzes08 e =
        ell({"f22433a"}, {"I", "N"}, "A mező csak I - Igen és N - Nem értéket tartalmazhat!", "N", false);
    e.ha_mezo = "f020a";
    e.vissza_ha = "I";
    return e;
}
Ellenorzes08 honapjelek() {
    std::vector<std::string> v;
    // Built with honapjel, so the check covers exactly the fields that the filling function of the
    // same name sets.
    for (int h = 1; h <= 12; ++h) v.push_back(honapjel(h));
    Ellenorzes08 e = ell(std::move(v), {"X"}, "Ez a mező csak a X-et tartalmazhat, vagy üresen maradhat!");
    e.cim = "Hiba";
    e.ikon = shell::Ikon::Figyelmeztetes;
    return e;
}
Ellenorzes08 adonem() {
    return ell({"f821c"}, {"239", "249"}, "A mező csak a 239 vagy 249 értéket tartalmazhatja, vagy üres lehet!");
}
}  // namespace ell08

}  // namespace vexo::taxforms
