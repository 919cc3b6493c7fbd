/*
 * Builds a month's private pension fund return from the payroll rows and keeps it consistent while
 * it is edited. feltolt makes the member rows and one fund per distinct code, then gongyolit sums
 * and szamlal counts each fund. Members and funds are linked only by the trimmed fund code. The
 * totals and counts are stored on the fund, so they go stale after a member changes until those
 * two run again. A Valtozat carries the differences between the two forms.
 */
#include "pension/bevallas.h"

#include <algorithm>

#include "payrollcore/settings/core.h"
#include "pension/evszabaly.h"
#include "platform/years/evtabla.h"
#include "platform/core/letters.h"
#include "shell/helpers.h"

namespace vexo::pension {

using shell::text::trim;

namespace {

const Valtozat k2006{"mnypbev06", 2, "20", true, true, true, true, true, Alap::Magan, "berbea06", "nypjvk06.dbf",
                     "20060100", "20060110"};
const Valtozat k2004{"mnypbev", 3, "11", false, false, false, false, false, Alap::Szja, "berbea04", "nypjvk.dbf",
                     "20040100", "20040110"};

// dtos gives year, month and day as digits, so 15 July 2006 is "20060715" and matches the period
// "200607". An empty date belongs to no period.
bool idoszakban(const Date& d, const std::string& idoszak) { return !d.is_empty() && d.dtos().substr(0, 6) == idoszak; }

std::string two(int n) { return shell::strzero(Decimal(n), 2); }

}  // namespace

const Valtozat& mnypbev06() { return k2006; }
const Valtozat& mnypbev() { return k2004; }
// A year whose menu names anything but the 2006 form falls to the 2004 variant, so there is always
// a result.
const Valtozat& valtozat_of(int ev) {
    return years::legkozelebbi(ev).menu.nyp_alkalmazott == k2006.nev ? k2006 : k2004;
}

std::pair<std::string, std::string> gomb_feliratok(const Valtozat& v, int ev) {
    if (v.fajlkeszlet) return {"20060100", "20060110"};
    if (tagdij_lapok_2005(ev)) return {"20050100", "20050110"};
    return {"20040100", "20040110"};
}

bool Tag::elteres() const { return (e_j_alap + e_tagdij_f + e_munk_f + e_mv_f) > Decimal(0); }

// Year 2006 and month 7 give "200607"; the padded month keeps the six characters that idoszakban
// compares.
std::string idoszak(int ev, int honap) { return std::to_string(ev) + two(honap); }

std::vector<TagTorzs> tag_torzs(const std::vector<Alkalmazott>& alk) {
    std::vector<TagTorzs> out;
    for (const Alkalmazott& a : alk) {
        const std::string kod = trim(a.mnykod);
        // Employees without a fund code are left out here, whereas feltolt keeps their payroll
        // rows.
        if (kod.empty() || kod == kAllamiPenztar) continue;
        TagTorzs t;
        t.t_id = a.sorsz;
        t.t_taj = a.tajszam;
        t.t_nev = a.nev;
        t.t_a_neve = a.anyjaneve;
        t.t_neme = std::to_string(a.neme).substr(0, 1);
        // A prefix test on the upper-cased text, so longer wordings beginning with "magyar" also
        // give M; a blank citizenship gives K.
        t.t_allampol = upper_case(trim(a.allampolg)).rfind("MAGYAR", 0) == 0 ? "M" : "K";
        t.t_sz_datum = a.szulido;
        t.t_sz_hely = a.szulhely;
        t.t_irsz = a.irszam;
        t.t_telep = a.varos;
        t.t_uhsz = a.cim;
        t.t_be_datum = a.nypbelep;
        t.t_p_azonos = kod;
        out.push_back(std::move(t));
    }
    return out;
}

// Member rows keep the order of the payroll rows, and funds stand in the order their codes first
// turn up. The amounts are taken over from the payroll as they are, not recomputed from base and
// rate.
Bevallas feltolt(const Valtozat& v, int ev, int honap, const std::vector<BerSor>& ber,
                 const std::function<const Alkalmazott*(int)>& alk,
                 const std::function<std::optional<PenztarAdat>(std::string_view)>& nyp, const Decimal& nyj2,
                 Munkaltato munkalt) {
    Bevallas b;
    b.munkalt = std::move(munkalt);
    const std::string per = idoszak(ev, honap);
    // Holds positions in penztarak, not pointers, because the vector may move its elements as it
    // grows.
    std::map<std::string, size_t> penztar_helye;
    for (const BerSor& r : ber) {
        const Alkalmazott* a = alk(r.sorsz);
        // A row whose employee is not found gets an empty code and stays in the return, under the
        // same fund entry as employees with a blank code.
        const std::string kod = a ? trim(a->mnykod) : std::string();
        if (kod == kAllamiPenztar) continue;
        Tag t;
        t.a_nev = r.nev;
        t.a_nypkod = kod;
        t.a_tag_id = r.sorsz;
        t.a_targyho = per;
        if (a) {
            t.a_taj = a->tajszam;
            t.a_forg_jc = a->nypjc;
            t.a_jogcim = v.alap == Alap::Magan ? a->nypjv06 : a->nypjv;
            if (idoszakban(a->belepdat, per)) t.a_k_datum = a->belepdat;
            if (idoszakban(a->kilepdat, per)) t.a_v_datum = a->kilepdat;
        }
        if (v.alap == Alap::Magan) {
            t.a_j_alap = r.anyugjar2 + r.amnyugjar2;
            t.a_tagdij_f = r.nyugjar2 + r.mnyugjar2;
        } else {
            t.a_j_alap = r.szjaalap;
            t.a_tagdij_f = r.nyugjar2;
        }
        t.a_tagdij_s = nyj2;
        t.a_munk_s = r.makiegsz;
        t.a_munk_f = r.makiego;
        t.a_mv_s = r.mvkiegsz;
        t.a_mv_f = r.mvkiego;
        // emplace inserts only an unseen code, with the position the new fund is about to take;
        // the push_back below must therefore follow for each new code.
        auto [it, uj] = penztar_helye.emplace(kod, b.penztarak.size());
        if (uj) {
            Penztar p;
            p.kod = kod;
            if (auto n = nyp(kod)) {
                p.nev = n->nev;
                if (v.szamla) p.szlaszam = shell::csakszam(n->bankszla);
            } else {
                p.nev = kIsmeretlenPenztar;
            }
            b.penztarak.push_back(std::move(p));
        }
        // Taken only after the possible push_back, which could have invalidated an earlier
        // reference.
        Penztar& p = b.penztarak[it->second];
        // Keeps the highest employer percentage found among the fund's members.
        if (v.maszaz && t.a_munk_s > p.maszaz) p.maszaz = t.a_munk_s;
        b.tagok.push_back(std::move(t));
    }
    // Runs after the loop because the sums and counts scan the finished member list.
    for (Penztar& p : b.penztarak) {
        gongyolit(b, p, v);
        p.bevtip = "T";
        p.idoszak = per;
        szamlal(b, p, v);
    }
    return b;
}

std::string lapszam(int ptszam, int lapon) {
    // Rounds up to whole sheets: with 3 members to a sheet, 3 members give "01" and 4 give "02". A
    // fund without members still has one sheet.
    const int n = ptszam <= 0 ? 1 : 1 + (ptszam - 1) / lapon;
    return two(n);
}

// Returns positions in b.tagok, which no longer fit once an earlier row is erased.
std::vector<size_t> tagjai(const Bevallas& b, std::string_view kod) {
    std::vector<size_t> out;
    const std::string k = trim(kod);
    for (size_t i = 0; i < b.tagok.size(); ++i)
        if (trim(b.tagok[i].a_nypkod) == k) out.push_back(i);
    return out;
}

void szamlal(Bevallas& b, Penztar& p, const Valtozat& v) {
    p.ptszam = int(tagjai(b, p.kod).size());
    p.blapsz = lapszam(p.ptszam, v.lapon);
}

// Starts from zero, so it can be repeated after any edit. Where the variant has the second set of
// amounts, the e_ fields are added to the same totals. The payment is fee plus both supplements,
// without the base: 8000, 2000 and 500 give 10500.
void gongyolit(Bevallas& b, Penztar& p, const Valtozat& v) {
    p.jara = p.tagdij = p.makieg = p.mvkieg = Decimal(0);
    for (size_t i : tagjai(b, p.kod)) {
        const Tag& t = b.tagok[i];
        p.jara += t.a_j_alap;
        p.tagdij += t.a_tagdij_f;
        p.makieg += t.a_munk_f;
        p.mvkieg += t.a_mv_f;
        if (v.masodik) {
            p.jara += t.e_j_alap;
            p.tagdij += t.e_tagdij_f;
            p.makieg += t.e_munk_f;
            p.mvkieg += t.e_mv_f;
        }
    }
    p.befiz = p.tagdij + p.makieg + p.mvkieg;
}

// The fee is taken at the rate passed in, the supplements at the row's own percentages, each
// rounded to whole forints: a base of 101500 at 8.5 gives 8628. The fund's totals are not touched.
void alap_valtozott(Tag& t, const Decimal& nyj2) {
    t.a_tagdij_f = payroll::szazalek(t.a_j_alap, nyj2);
    t.a_munk_f = payroll::szazalek(t.a_j_alap, t.a_munk_s);
    t.a_mv_f = payroll::szazalek(t.a_j_alap, t.a_mv_s);
}

void munk_szaz_valtozott(Tag& t) { t.a_munk_f = payroll::szazalek(t.a_j_alap, t.a_munk_s); }
void mv_szaz_valtozott(Tag& t) { t.a_mv_f = payroll::szazalek(t.a_j_alap, t.a_mv_s); }

KodEredmeny kod_ellenoriz(const std::vector<KodSor>& tabla, std::string_view beirt, const std::optional<std::string>& ures,
                          const std::string& csere) {
    KodEredmeny e;
    const std::string t = trim(beirt);
    if (t.empty()) {
        e.ertek = ures.value_or(std::string());
        return e;
    }
    for (const KodSor& s : tabla) {
        // The typed text need only begin a code, and the first such row in table order wins: "1"
        // is accepted by a row "11". The value stays as typed; only the notice shows the full
        // code.
        if (trim(s.kod).rfind(t, 0) == 0) {
            e.ertek = std::string(beirt);
            e.jelzes = trim(s.kod) + " - " + trim(s.megnev);
            return e;
        }
    }
    e.elfogadva = false;
    e.ertek = csere;
    return e;
}

namespace {

std::string utmutato(std::string_view cim) {
    const std::string c = trim(cim);
    return c.empty() ? std::string("!") : " (" + c + ")!";
}

}  // namespace

// nullopt means accepted. Lower case passes too, but a blank is refused, unlike in the next two
// checks.
std::optional<Elutasitas> bevtip_ellenoriz(std::string_view ertek) {
    const std::string e = upper_case(trim(ertek));
    if (e == "T" || e == "P") return std::nullopt;
    return Elutasitas{"Hiba", "A mező csak a 'T', ill. 'P' betű valamelyikét tartalmazhatja!", "T"};
}

std::optional<Elutasitas> bevjell_ellenoriz(std::string_view ertek, std::string_view cim) {
    const std::string e = upper_case(trim(ertek));
    if (e.empty() || e == "F" || e == "V" || e == "A") return std::nullopt;
    return Elutasitas{"Hiba",
                      "A mező csak az 'F', 'V',  ill. 'A' betű valamelyikét tartalmazhatja! Nézze meg a kitöltési útmutatót" +
                          utmutato(cim),
                      ""};
}

std::optional<Elutasitas> bevfaj_ellenoriz(std::string_view ertek, std::string_view cim) {
    const std::string e = trim(ertek);
    if (e.empty() || e == "1" || e == "2" || e == "3") return std::nullopt;
    return Elutasitas{"Hiba",
                      "A mező csak az '1', '2' ill. '3' értékek valamelyikét tartalmazhatja! Nézze meg a kitöltési útmutatót" +
                          utmutato(cim),
                      ""};
}

// nullopt is returned both when the fund was added and when nothing was chosen, so only the longer
// list tells them apart. Totals and sheet count are not worked out here.
std::optional<Uzenet> uj_penztar(Bevallas& b, const Valtozat& v, std::string_view kod, const std::string& per,
                                 const std::optional<PenztarAdat>& nyp) {
    const std::string k = trim(kod);
    if (k.empty()) return std::nullopt;  // the picker was closed without a choice
    if (k == kAllamiPenztar) return Uzenet{"Hiba", "Csak magánnyugdíjpénztárat választhat!"};
    for (const Penztar& p : b.penztarak)
        if (trim(p.kod) == k) return Uzenet{"Hiba", "Létező pénztár, egy pénztár csak egyszer szerepelhet a listában!"};
    Penztar p;
    p.kod = k;
    p.bevtip = "T";
    p.idoszak = per;
    if (nyp) {
        p.nev = nyp->nev;
        if (v.szamla) p.szlaszam = shell::csakszam(nyp->bankszla);
    } else {
        p.nev = kIsmeretlenPenztar;
    }
    b.penztarak.push_back(std::move(p));
    return std::nullopt;
}

size_t uj_tag(Bevallas& b, Penztar& p, const Valtozat& v) {
    Tag t;
    t.a_nypkod = p.kod;
    t.a_targyho = p.idoszak;
    t.a_forg_jc = "00";
    t.a_jogcim = v.jogv_alap;
    t.a_tagdij_s = Decimal(8);
    b.tagok.push_back(std::move(t));
    // Has to follow the push_back so that the new member is counted; the sums are left alone.
    szamlal(b, p, v);
    return b.tagok.size() - 1;
}

// p must be the fund of the erased member, since only p is summed and counted again. An index past
// the end changes nothing.
void torol_tag(Bevallas& b, size_t index, Penztar& p, const Valtozat& v) {
    if (index >= b.tagok.size()) return;
    b.tagok.erase(b.tagok.begin() + std::ptrdiff_t(index));
    gongyolit(b, p, v);
    szamlal(b, p, v);
}

// Only the fund's entry goes; member rows with its code stay in b.tagok.
void torol_penztar(Bevallas& b, size_t index) {
    if (index < b.penztarak.size()) b.penztarak.erase(b.penztarak.begin() + std::ptrdiff_t(index));
}

// Fills the fund's last sheet with blank rows: 4 members at 3 to a sheet leave 1 over, so 2 are
// added. p.ptszam must be current. The check comes first, so a refusal adds nothing, and a second
// call before ures_taj_torol is refused because of the blank rows.
std::optional<Uzenet> betetlap_elokeszit(Bevallas& b, const Penztar& p, const Valtozat& v) {
    for (size_t i : tagjai(b, p.kod))
        if (trim(b.tagok[i].a_nev).empty() || trim(b.tagok[i].a_taj).empty())
            return Uzenet{"Hiba", "Üres név és/vagy tajszám. Ellenőrizze az adatokat!"};
    const int maradek = p.ptszam % v.lapon;
    const int kell = maradek == 0 ? 0 : v.lapon - maradek;
    for (int i = 0; i < kell; ++i) {
        Tag t;
        t.a_tipus.clear();
        t.a_nypkod = p.kod;
        b.tagok.push_back(std::move(t));
    }
    return std::nullopt;
}

void ures_taj_torol(Bevallas& b, std::string_view kod) {
    const std::string k = trim(kod);
    std::erase_if(b.tagok, [&](const Tag& t) { return trim(t.a_nypkod) == k && trim(t.a_taj).empty(); });
}

// The name must match exactly, and any other gives nullptr. The result points to a constant of
// this module, so the caller does not own it.
const Valtozat* mnypbev_valtozat(std::string_view urlap) {
    if (urlap == "mnypbev06") return &mnypbev06();
    if (urlap == "mnypbev") return &mnypbev();
    return nullptr;
}

}  // namespace vexo::pension
