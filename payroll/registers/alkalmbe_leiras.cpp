// The register's screen description: the fields every generation shares, the boxes' rules of
// the fund and deduction lines, and the description of the register of 2010 to 2014.
#include "payroll/registers/alkalmbe.h"
#include "payroll/registers/alkalmbe_belso.h"

#include "shell/controlsource.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/sajcontrol.h"

namespace vexo::payroll {

using shell::Ikon;
using shell::Torzs;

using namespace alkbelso;

namespace {

// Boxes whose rules follow each key (the rules of `valtozott` run on the text typed so far): the
// parts of the composed name; the leave days of the totals and the sick-leave hours; the daily
// hours of the weekly and leave hours; the fund fee's percentage and amount and the boxes whose
// typing clears the amount; each deduction line's amount and percentage (typing one clears the
// other); the dependants, the beneficiaries and the family-allowance amount; the parts of the
// joined work-place address; the dates of joining a fund (they clear the amount too) and the
// START card's begin and end dates (the deadlines follow them), each once it is whole.
const std::string_view kGepelesre[] = {
    "nev_v",    "nev_k",     "alapszab", "gyszab",   "tanszab",  "rendszab",  "betegszab", "napiora",
    "mnypszaz", "mnypossz",  "mvkiegsz", "makiegsz", "korkedvmk", "nypbelep", "onypbelep", "levo1",
    "levsz1",   "levo2",     "levsz2",   "eltszama", "akteltsz",  "cskosszeg", "startkez",  "starterv",
    "alkktnev", "alkhsz",    "alkep",    "alklh",    "alkem",     "alkajto"};

}  // namespace

// The field descriptions every generation shares.

void Alkalmbe::mezok_nev(std::vector<TorzsMezo>& m, int lap) {
    // The title is picked from a list. The list's source is a callback, so the titles are read
    // from the table when the shell asks for them and not while the description is being built. It
    // captures this, so the description must not outlive the object.
    TorzsMezo tit = mezo("nev_t", "Név:", lap, Vezerlo::Lista);
    tit.del_urit = true;
    // An empty item comes first, so that the title can be left out. Caption and value are both
    // taken from the column titulus, so the field holds the title's text itself and no code.
    tit.elemforras = [this](Torzs&) {
        Elemek e{{"", Value(std::string())}};
        for (auto& [n, v] : kodlista(tabla("titulus"), "titulus", "titulus")) e.emplace_back(n, v);
        return e;
    };
    m.push_back(tit);
    // The family and the given name in the cell of the title, under its caption, each as wide as
    // the other; their tips name them.
    for (auto [mezonev, tipp] : {std::pair{"nev_v", "Családi név"}, std::pair{"nev_k", "Utónév"}}) {
        TorzsMezo n = mellette(mezo(mezonev, "", lap));
        n.cellaba = true;
        n.tipp = tipp;
        m.push_back(n);
    }
    // The composed name is a field of its own beside its parts: the list's first column and its
    // sort order in leiras_epit both go by nev, not by nev_v or nev_k.
    m.push_back(soha("nev", "", lap));
}

// Two address blocks of the same build, the permanent one and then the temporary one: a four-digit
// post code, the town beside it, and the rest in a box of several lines. Town and street have no
// caption; the caption of the post code stands for the whole block.
void Alkalmbe::mezok_cim(std::vector<TorzsMezo>& m, int lap) {
    m.push_back(mezo("irszam", "Állandó:", lap, Vezerlo::Szoveg, "9999"));
    m.push_back(mellette(mezo("varos", "", lap)));
    m.push_back(mezo("cim", "", lap, Vezerlo::Tobbsoros));
    m.push_back(mezo("idirsz", "Ideiglenes:", lap, Vezerlo::Szoveg, "9999"));
    m.push_back(mellette(mezo("idvaros", "", lap)));
    m.push_back(mezo("idcim", "", lap, Vezerlo::Tobbsoros));
}

// Appends the pension-fund boxes to m in the order they are shown; the caller chooses the page.
// The legal-relationship code is kept under a field name that the caller gives in nypjv, and the
// last box is added on request, so the same method can serve registers whose fields differ in
// these two points.
void Alkalmbe::mezok_nypenztar(std::vector<TorzsMezo>& m, int lap, const std::string& nypjv, bool korkedv) {
    m.push_back(kod("mnykod", "Nyp. neve:", lap, "XXXX", "nypkiv"));
    m.push_back(mellette(soha("mnynev", "", lap)));
    m.push_back(mezo("nypbelep", "Belépés:", lap, Vezerlo::Datum));
    m.push_back(kod("onkmnykod", "Önk. nyp.:", lap, "XXXX", "nypkiv"));
    m.push_back(mellette(soha("onkmnynev", "", lap)));
    m.push_back(mezo("onypbelep", "Belépés:", lap, Vezerlo::Datum));
    m.push_back(mezo("mnypszaz", "Befizetés %:", lap, Vezerlo::Szoveg, "9.99"));
    m.push_back(mezo("mnypossz", "Befizetés összeg:", lap, Vezerlo::Szoveg, "999 999 999"));
    m.push_back(mezo("mvkiegsz", "Munkavállalói kieg.:", lap, Vezerlo::Szoveg, "99.99"));
    m.push_back(mezo("makiegsz", "Munkaadói kieg.:", lap, Vezerlo::Szoveg, "99.99"));
    // Built with an empty name, which the caller's name replaces on the next line. That has to
    // happen before push_back, since the list takes a copy and a later change to jv would not
    // reach it.
    TorzsMezo jv = kod("", "Jogviszonykód:", lap, "99", "nypjvkiv");
    jv.mezo = nypjv;
    m.push_back(jv);
    m.push_back(kod("nypjc", "Jogcímkód:", lap, "99", "nypjckiv"));
    m.push_back(kod("nypjb", "Belépés jogcíme:", lap, "99", "nypjbkiv"));
    // Without korkedv the description has no such box at all, rather than a disabled one.
    // leiras_epit asks for it.
    if (korkedv)
        m.push_back(mezo("korkedvmk", "Korkedvezményre jogosító munkakör kódja:", lap, Vezerlo::Szoveg, "99999"));
}

void Alkalmbe::mezok_letiltas(std::vector<TorzsMezo>& m, int lap) {
    // One row for each deduction line, and the columns are read by index below: code, name of the
    // code, amount, percentage, beneficiary, address or account. Keep that order, and keep the
    // names the same as in penztar_levonas_szabaly and kGepelesre, which refer to these fields by
    // name as well.
    static const char* const lev[2][6] = {{"levjc1", "levjn1", "levo1", "levsz1", "levkedv1", "levkuld1"},
                                          {"levjc2", "levjn2", "levo2", "levsz2", "levkedv2", "levkuld2"}};
    for (int sor = 0; sor < 2; ++sor) {
        // The caption is the number of the line, from the row index: row 0 gives "1.:" and row 1
        // gives "2.:". The codes of both lines come from the same code table.
        TorzsMezo kodm = kod(lev[sor][0], sor == 0 ? "1.:" : "2.:", lap, "!!", "ajogckiv", 3);
        kodm.tipp = "Jogcím (F2 - kiválaszt)";
        m.push_back(kodm);
        m.push_back(mellette(soha(lev[sor][1], "", lap)));
        m.push_back(mezo(lev[sor][2], "Összeg:", lap, Vezerlo::Szoveg, "99 999 999"));
        m.push_back(mellette(mezo(lev[sor][3], "Százalék:", lap, Vezerlo::Szoveg, "999.99")));
        m.push_back(mezo(lev[sor][4], "Kedvezményezett neve:", lap));
        m.push_back(mezo(lev[sor][5], "Címe/számlaszáma:", lap));
    }
}

void Alkalmbe::mezok_kifizetes(std::vector<TorzsMezo>& m, int lap) {
    // The field holds the numbers 1 and 2, not the captions. The texts may be reworded, but
    // renumbering would change the meaning of the records already saved.
    TorzsMezo kif = mezo("kifmod", "", lap, Vezerlo::Opcio);
    kif.elemek = {{"Készpénzben", N(1)}, {"Átutalással", N(2)}};
    m.push_back(kif);
    m.push_back(mezo("bszlasz", "Bankszámlaszám:", lap));
}

// The rules of the fund and deduction boxes every generation shares; false for another field.
bool Alkalmbe::penztar_levonas_szabaly(Torzs& t, std::string_view f) {
    // A failed check leaves the name of its field in visszatart_; a passed one writes nothing
    // there, so an earlier entry is not cleared here. The outcome of the check does not reach the
    // return value, which tells just whether the field belongs to these rules.
    auto tart = [&](bool ok) {
        if (!ok) visszatart_ = std::string(f);
    };
    if (f == "mnykod") tart(penztar_ellenorzes("mnykod", "mnynev"));
    else if (f == "onkmnykod") tart(penztar_ellenorzes("onkmnykod", "onkmnynev"));
    else if (f == "mnypszaz") {
        // Percentage and amount exclude each other, and the one filled in last wins. Typing 1.50
        // here over an amount of 5 000 sets the amount to 0. A percentage of 0 clears nothing, so
        // emptying this box leaves an amount of 5 000 as it is.
        if (!t.get("mnypszaz").as_decimal().is_zero()) set("mnypossz", N(0));
    } else if (f == "mnypossz") {
        // The same rule in the other direction. The test for zero matters here too: an amount that
        // has just been set to 0 by the percentage must not wipe out that percentage in turn.
        if (!t.get("mnypossz").as_decimal().is_zero()) set("mnypszaz", N(0));
    } else if (std::find(std::begin(kDatumok), std::end(kDatumok), f) != std::end(kDatumok)) {
        // The value may be a date, a number or text, and each has its own form of empty: an empty
        // date, zero, or nothing but blanks. A value of any other type is treated as empty text
        // and so counts as empty.
        Value v = t.get(f);
        bool ures = v.type() == ValueType::Date ? v.date().is_empty()
                    : v.is_numeric()            ? v.as_decimal().is_zero()
                                                : shell::text::trim(v.is_text() ? v.text() : "").empty();
        // A joining date that is filled in clears the fixed amount; the percentage is left alone.
        // Clearing the date does not bring the amount back.
        if (!ures) set("mnypossz", N(0));
    } else if (f == "levjc1") tart(levonas_ellenorzes(1));
    else if (f == "levjc2") tart(levonas_ellenorzes(2));
    else if (f == "levo1") set("levsz1", N(0));
    else if (f == "levsz1") set("levo1", N(0));
    else if (f == "levo2") set("levsz2", N(0));
    else if (f == "levsz2") set("levo2", N(0));
    else return false;
    // Reached by each branch that knew the field, also when its check failed. Note the difference
    // from the fund's pair: the amount and the percentage of a deduction line clear each other
    // without a test for zero, so typing 0 into levo1 still sets levsz1 to 0.
    return true;
}

// Fills leiras_ in one pass: the settings of the list and the window, the fields page by page,
// then the hooks. What differs between years is read from ev_, either as a switch that adds a box
// or as a list, name, caption or mask that replaces the default. The fields are appended without
// clearing the list first, so the method counts on starting with an empty one. The old generation
// branches off at once and has its whole description built by leiras_09.
void Alkalmbe::leiras_epit() {
    if (regi()) return leiras_09();
    shell::TorzsLeiras& l = leiras_;
    // Despite its name this is no test of the year: it follows the switch orak, which says that
    // leave is also kept in hours. It decides the captions and the two hour boxes on the second
    // page.
    const bool y14 = ev_.orak;
    l.nev = ev_.urlap;
    l.fejlec = "";
    l.ablakcim = ev_.ablakcim;
    l.bezaro_gomb = true;
    l.hazon = 0;
    l.tabla = alkalm_tabla;
    // With pessimistic buffering a record is locked while it is being edited, so a second user is
    // turned away at the start and not when saving. The hook foglalt below words the message for
    // that case.
    l.puffer = table::Buffering::TablePessimistic;
    l.sorrendek = {{"nev", "nev"}};
    // Headed by the captions of their fields, so that the numbers beside the names are known.
    l.oszlopok = {{"Név", "nev", -1, "", 200}, {"Törzsszám", "torzsszam", -1, "", 110}, {"Adóazon.", "adoazon", -1, "", 90},
                  {"Alk.min.", "alkmin", -1, "", 30}, {"Jogv.sorsz.", "jogvssz", -1, "", 35}};
    // Nine captions for the nine page constants brought in below. The fields name their page by
    // those constants, so a page added, removed or moved here needs the constants changed with it.
    l.lapok = {"Szem. adatok &1", "Szem. adatok &2", "&Jogviszony", "&Ny.pénztár", "&Letiltás",
               "Ke&dv.jár",       "S&ZJA",           "K&ifizetés",  "Egysz.fogl"};
    // Editing starts in the family name, although the title is the first field in the list.
    l.szerkesztes_fokusz = "nev_v";
    l.nyomtatas = ev_.nyomtatas;
    l.nyomtatas_szerkesztve = true;
    l.export_nev = "Alkalmazottak_";
    l.mentes_utan = {false, shell::Fokusz::Kereso};
    // The switch megsem_elsore is read again in the hook megsem_utan, which decides by it whether
    // the captions stay. The two places have to agree on which employee is shown after a cancel.
    l.megsem_utan = {ev_.megsem_elsore, shell::Fokusz::Kereso, true};
    l.torles_utan = {true, shell::Fokusz::Kereso};
    // The tips are matched by position, so their order is fixed. The first one promises a copy on
    // a right click; the hook uj_jobbklikk carries it out.
    l.tippek = {"Új alkalmazott felvitele, Jobb egérgomb - másolat a kiválasztott  alkalmazottról",
                "Meglévő alkalmazott módosítása",
                "Alkalmazott törlése",
                "Adatok mentése",
                "Vissza mentés nélkül",
                "Vissza a főmenübe",
                "Partnerek nyomtatása"};
    // A reference to the description's own list, not a copy. The order of the calls below is the
    // order of the boxes, and a box made with mellette goes beside the one pushed just before it,
    // so a new field must not be slipped in between such a pair.
    auto& m = l.mezok;
    using alk::kEgyszfogl;
    using alk::kJogviszony;
    using alk::kKedv;
    using alk::kKifizetes;
    using alk::kLetiltas;
    using alk::kNypenztar;
    using alk::kSzem1;
    using alk::kSzem2;
    using alk::kSzja;

    // Szem. adatok 1
    mezok_nev(m, kSzem1);
    m.push_back(mezo("lanynev", "Szül.név:", kSzem1));
    TorzsMezo neme = mezo("neme", "Neme:", kSzem1, Vezerlo::Lista);
    neme.elemek = {{"Férfi", N(1)}, {"Nő", N(2)}};
    m.push_back(neme);
    // Both the name and the mask of the citizenship field come from ev_, because the generations
    // do not share them. Code that needs this field has to take its name from there as well.
    m.push_back(kod(ev_.allamp_mezo.c_str(), "Állampolg.:", kSzem1, ev_.allamp_maszk.c_str(), "allampkiv"));
    TorzsMezo nyk = mezo(ev_.nykod_mezo.c_str(), "Nyug.kód:", kSzem1, Vezerlo::Lista);
    // These codes are text, unlike the numbers used in the lists of sex or schooling, so a
    // comparison with the field has to be made with text: "8", not 8.
    nyk.elemek = {{"0 - nem részesül nyugellátásban", T("0")},
                  {"1 - korhatár előtti ellátásban részesül", T("1")},
                  {"2 - szolgálati járandóságban részesül,", T("2")},
                  {"3 - rehabilitációs járadékban részesül a 2011. dec. 31-én hatályos jogszabályok alapján", T("3")},
                  {"4 - rehabilitációs ellátásban részesül", T("4")},
                  {"5 - rokkantsági ellátásban részesül", T("5")},
                  {"6 - bányászok egészségkárosodási járulékában részesül", T("6")},
                  {"7 - a nők kedvezményes öregségi nyugdíjában részesül", T("7")},
                  {"8 - öregségi nyugdíjkorhatár feletti öregségi nyugdíjas", T("8")},
                  {"9 - átmeneti bányászjáradékban részesül", T("9")},
                  {"10 - balettművészeti életjáradékban részesül", T("10")}};
    // A list given by the year replaces the default entirely; nothing is merged. Its pairs hold
    // the code first and the text second, the reverse of what elemek takes. Inside the loop the
    // variable kod hides the function of the same name.
    if (!ev_.nyugdij_lista.empty()) {
        nyk.elemek.clear();
        for (auto& [kod, szoveg] : ev_.nyugdij_lista) nyk.elemek.emplace_back(szoveg, T(kod.c_str()));
    }
    m.push_back(nyk);
    // Here there is no default list: if the year gives none, the field is missing from the
    // description.
    if (!ev_.reszesul_lista.empty()) {
        TorzsMezo resz = mezo("nyugdijk2", "Részesül", kSzem1, Vezerlo::Lista);
        for (auto& [kod, szoveg] : ev_.reszesul_lista) resz.elemek.emplace_back(szoveg, T(kod.c_str()));
        m.push_back(resz);
    }
    m.push_back(mezo("nyugdijkez", "Nyug.kezd.:", kSzem1, Vezerlo::Datum));
    m.push_back(mezo("szulhely", "Szül. hely:", kSzem1));
    m.push_back(mezo("szulido", "Szül. idő:", kSzem1, Vezerlo::Datum));
    m.push_back(mezo("anyjaneve", "Anyja neve:", kSzem1));
    m.push_back(mezo("adoazon", "Adóazon.:", kSzem1, Vezerlo::Szoveg, "9999999999"));
    m.push_back(mezo("tajszam", "TAJ szám:", kSzem1, Vezerlo::Szoveg, "999999999"));
    // The page of this field is set by the year, but its place in the list is fixed here. If the
    // year puts it on the second page, it comes before the address boxes, which are pushed later.
    TorzsMezo veg = mezo("vegzett", "Végzettség:", ev_.vegzett_lap, Vezerlo::Lista);
    veg.elemek = {{"Alapfokú", N(1)}, {"Középfokú", N(2)}, {"Felsőfokú", N(3)}};
    m.push_back(veg);
    TorzsMezo tsz = mezo("torzsszam", "Törzsszám:", kSzem1);
    tsz.formatum = "K!";
    m.push_back(tsz);

    // Szem. adatok 2
    mezok_cim(m, kSzem2);
    // Where leave is kept in hours too, the day boxes say so in their captions, for example
    // "Betegszabadság (nap):" against "Betegszabadság:", so that they are not mistaken for the
    // hour boxes.
    const char* u = y14 ? " (nap):" : ":";
    // The captions are joined at run time and passed on as char pointers, so the strings are kept
    // in a static vector that lives on after the method returns. It is shared by the objects of
    // the class and is filled anew on each run, since the suffix depends on ev_.
    static std::vector<std::string> cap;
    cap = {std::string("Fizetett szabadság") + u, std::string("Gyermekek után járó") + u,
           std::string("Tanulmányi szabadság") + u, std::string("Egyéb, rendkívüli szabadság") + u,
           std::string("Fizetett szabadság összesen") + u, std::string("Betegszabadság") + u};
    m.push_back(mezo("alapszab", cap[0].c_str(), kSzem2, Vezerlo::Szoveg, "99"));
    m.push_back(mezo("gyszab", cap[1].c_str(), kSzem2, Vezerlo::Szoveg, "99"));
    m.push_back(mezo("tanszab", cap[2].c_str(), kSzem2, Vezerlo::Szoveg, "99"));
    m.push_back(mezo("rendszab", cap[3].c_str(), kSzem2, Vezerlo::Szoveg, "99"));
    // One digit more than the boxes above it: four kinds of leave with two digits each can add up
    // to 4 x 99 = 396 days.
    m.push_back(mezo("fizszab", cap[4].c_str(), kSzem2, Vezerlo::Szoveg, "999"));
    m.push_back(mezo("betegszab", cap[5].c_str(), kSzem2, Vezerlo::Szoveg, "99"));
    if (y14) {
        // The paid-leave hours take the five digits of their column: 84 days of 12 hours are 1008.
        m.push_back(mezo("fizszabo", "Fizetett szabadság összesen (óra):", kSzem2, Vezerlo::Szoveg, "99999"));
        m.push_back(mezo("betegszabo", "Betegszabadság (óra):", kSzem2, Vezerlo::Szoveg, "999"));
    }

    // Jogviszony
    m.push_back(mezo("belepdat", "Belépés:", kJogviszony, Vezerlo::Datum));
    m.push_back(mellette(mezo("kilepdat", "Kilépés:", kJogviszony, Vezerlo::Datum)));
    m.push_back(mezo("alapber", "Havi alapbér:", kJogviszony, Vezerlo::Szoveg, "99 999 999"));
    m.push_back(mezo("hetiora", "Heti led.óra:", kJogviszony, Vezerlo::Szoveg, "99"));
    // The daily hours are on the list kGepelesre and the weekly hours are not: rules run while
    // this box is being typed in. That is why hetiora is among the values that the hook gepeles
    // puts aside.
    m.push_back(mellette(mezo("napiora", "Napi led.óra:", kJogviszony, Vezerlo::Szoveg, "99")));
    TorzsMezo jt = mezo("jovtip", "Jogviszony típusa:", kJogviszony, Vezerlo::Lista);
    // The numbers are what the record holds, so a new kind of income needs a new number, and the
    // existing ones must keep theirs even if the rows are reordered.
    jt.elemek = {{"Munkaviszonyból származó jövedelem", N(1)},
                 {"Más bérjövedelem", N(2)},
                 {"Nem önálló tevékenységből származó jövedelem", N(3)},
                 {"Önálló tevékenység jövedelme", N(4)},
                 {"Egyéb jövedelem", N(5)},
                 {"Adómentes juttatás", N(6)},
                 {"Egyszerűsített munkavállaló", N(7)},
                 {"Egyéni vállalkozó", N(8)}};
    m.push_back(jt);
    m.push_back(kod("alkmin", "Alk.min.:", kJogviszony, "99", "alkminkiv"));
    if (!ev_.jovt_mezo.empty())
        m.push_back(mellette(kod(ev_.jovt_mezo.c_str(), ev_.jovt_felirat.c_str(), kJogviszony, "999", "jovtipkiv")));
    m.push_back(kod("alkstat", "Státusz:", kJogviszony, "!!", "astatkiv"));
    // Shows the name that belongs to the status code, in the same row as the code.
    TorzsMezo snev = soha("statusz_nev", "", kJogviszony);
    snev.uj_sor = false;
    // The field has no column behind it. Reading calls statusz_nev() anew each time, so the text
    // follows the current status; writing accepts the value, drops it and reports success.
    snev.forras = [this](Torzs&) -> shell::SourcePtr {
        return std::make_shared<shell::VariableSource>([this] { return Value(statusz_nev()); },
                                                       [](const Value&) { return Status(); });
    };
    m.push_back(snev);
    m.push_back(mezo("jogvssz", "Jogviszony sorsz.:", kJogviszony, Vezerlo::Szoveg, "999"));
    m.push_back(mezo("tarsasvall", "Társas vállalkozás tagja (Egyéni vállalkozó)", kJogviszony, Vezerlo::Jelolo));
    TorzsMezo cj = mezo("csakjar", "Csak járulékfizetés számfejtése", kJogviszony, Vezerlo::Jelolo);
    if (ev_.csakjar_tipp) cj.tipp = "Csak járulék számfejtése jövedelemkivét nélkül";
    m.push_back(cj);
    TorzsMezo mj = mezo("minjara", "Min. járulékalap minimálbér alapján", kJogviszony, Vezerlo::Jelolo);
    mj.tipp = "A minimum-járulékalap összege a mindenkori minimálbér";
    // When the minimum contribution base applies to everyone, the caption and the tip are both
    // replaced, and the same switch adds the box tevjelljov after this one.
    if (ev_.minjara_mindenkinek) {
        mj.felirat = "Minimum-járulékalap figyelembevétele";
        mj.tipp = "A minimum-járulékalap összege a mindenkori minimálbér kétszerese, arányosítva a heti munkaórák "
                  "számával";
    }
    m.push_back(mj);
    if (ev_.minjara_mindenkinek)
        m.push_back(mezo("tevjelljov", "Tev.-re jellemző piaci jöv.:", kJogviszony, Vezerlo::Szoveg, "99 999 999"));
    TorzsMezo gj = mezo("gminjara", "Min. járulékalap garantált bérmin. alapján", kJogviszony, Vezerlo::Jelolo);
    gj.tipp = "A minimum-járulékalap összege a mindenkori minimálbér másfélszerese";
    m.push_back(gj);
    // A label needs a name as well, although it holds no data: jogv_nincs and jogv_feliratok pick
    // out the fields of this page by name.
    TorzsMezo cim = mezo("masik_cimke",
                         "Nyilatkozat alapján a társas váll. tagja az előírt legkisebb összegű járulékot az alábbi "
                         "társas vállalkozásnál megfizeti:",
                         kJogviszony, Vezerlo::Cimke);
    m.push_back(cim);
    m.push_back(mezo("masikvasz", "adószám:", kJogviszony, Vezerlo::Szoveg, "99999999-9-99"));
    m.push_back(mellette(mezo("masikvall", "elnevezés:", kJogviszony)));
    // Each item brings its own number here, so the year may leave out a mode without shifting the
    // others. Without a list there is no such box.
    if (!ev_.szfejtmodok.empty()) {
        TorzsMezo szm = mezo("szfejtmod", "Számfejtés módja:", kJogviszony, Vezerlo::Lista);
        for (auto& [t, v] : ev_.szfejtmodok) szm.elemek.emplace_back(t, N(v));
        m.push_back(szm);
    }
    TorzsMezo ktg = mezo("nyktgmod", "Költségnyilatkozat:", kJogviszony, Vezerlo::Lista);
    ktg.elemek = {{"Nem tett nyilatkozatot", N(1)},
                  {"10%-os költséghányad figyelembe vétele", N(2)},
                  {"SZJA tv. 3. melléklet II. fejezete szerinti bizonylat nélkül elszámolható költség", N(3)},
                  {"Nyilatkozat szerinti összeg figyelembe vétele", N(4)}};
    // The numbers follow from the position: the first text gets 1, the third gets 3. A year's list
    // must therefore keep the order of the meanings, and a text inserted in the middle would
    // renumber those after it.
    if (!ev_.ktg_tetelek.empty()) {
        ktg.elemek.clear();
        for (size_t i = 0; i < ev_.ktg_tetelek.size(); ++i) ktg.elemek.emplace_back(ev_.ktg_tetelek[i], N(int(i) + 1));
    }
    m.push_back(ktg);
    m.push_back(mezo("nyktgossz", "Nyil.szerinti ktg.:", kJogviszony, Vezerlo::Szoveg, "99 999 999"));
    m.push_back(kod("otjc1", "Alapértelmezett jogcím:", kJogviszony, "!!", "ajogckiv", 6));
    m.push_back(mellette(soha("otjm1", "", kJogviszony)));
    if (ev_.feor93) {
        // One caption for the FEOR-93 code and the job title beside it.
        m.push_back(kod("feor", "FEOR/munkakör:", kJogviszony, "9999", "feorkiv"));
        m.push_back(mellette(mezo("beosztas", "", kJogviszony)));
    } else {
        // Without the FEOR-93 code the job title loses the neighbour whose caption it shared, so
        // it gets its own caption and its own row.
        m.push_back(mezo("beosztas", "Munkakör:", kJogviszony));
    }
    m.push_back(kod("feor08", "FEOR-08:", kJogviszony, "9999", "feorkiv08"));
    // Takes out the fields that the year does not have. It must come after the last push of this
    // page, or a later field would escape it. The page is tested too, so a field of the same name
    // elsewhere would stay.
    std::erase_if(m, [this](const TorzsMezo& x) {
        return x.lap == kJogviszony &&
               std::find(ev_.jogv_nincs.begin(), ev_.jogv_nincs.end(), x.mezo) != ev_.jogv_nincs.end();
    });
    // The year's captions override whatever was set above, including the switched caption of
    // minjara. If a name is listed twice, the later entry stands. Inside the loop mezo is the name
    // from the list and not the function.
    for (TorzsMezo& x : m)
        for (auto& [mezo, felirat] : ev_.jogv_feliratok)
            if (x.lap == kJogviszony && x.mezo == mezo) x.felirat = felirat;

    // Ny.pénztár
    mezok_nypenztar(m, kNypenztar, "nypjv06", true);
    if (ev_.nyptbatlep)
        m.push_back(mezo("nyptbatlep", "Állami nyugdíjpénztárba történő átlépés dátuma:", kNypenztar, Vezerlo::Datum));

    // Letiltás
    mezok_letiltas(m, kLetiltas);

    // Kedv.jár
    m.push_back(mezo("startkar", ev_.start_felirat.c_str(), kKedv, Vezerlo::Jelolo));
    m.push_back(mellette(mezo("startkarp", "Start &PLUSZ", kKedv, Vezerlo::Jelolo)));
    m.push_back(mellette(mezo("startkare", "Start &EXTRA", kKedv, Vezerlo::Jelolo)));
    if (ev_.bonusz) m.push_back(mellette(mezo("startkarb", "Start &BÓNUSZ", kKedv, Vezerlo::Jelolo)));
    if (ev_.szadokedv)
        m.push_back(mezo("szadokedv", "M&unkabérek nettó értékének megőrzésének kedvezménye", kKedv, Vezerlo::Jelolo));
    m.push_back(mezo("startkez", "Start kártya érvényességének kezdete:", kKedv, Vezerlo::Datum));
    m.push_back(mezo("start1kat", "17 %-os adókedvezmény határideje:", kKedv, Vezerlo::Datum));
    m.push_back(mezo("start2kat", "7 %-os adókedvezmény határideje:", kKedv, Vezerlo::Datum));
    m.push_back(mezo("starterv", "Start kártya érvényességének vége:", kKedv, Vezerlo::Datum));
    // An empty caption switches off the whole group: the tick, the end date and the reduced base.
    // The note on how the base is made up is tested inside, so it cannot appear without them.
    if (!ev_.jarkedv_felirat.empty()) {
        m.push_back(mezo("jarkedv", ev_.jarkedv_felirat.c_str(), kKedv, Vezerlo::Jelolo));
        m.push_back(mezo("jarkedvdat", "Kedvezmény vége:", kKedv, Vezerlo::Datum));
        m.push_back(mezo("jarkedvo", "Kedvezményes járulékalap:", kKedv, Vezerlo::Szoveg, "999 999 999"));
        if (ev_.jarkedv_megjegyzes)
            m.push_back(mellette(mezo("jarkedv_cimke", "(minimálbér 130%-a, arányosítva a heti óraszámmal)", kKedv,
                                      Vezerlo::Cimke)));
    }
    // A tick with the begin and the end of its period beside each other.
    auto idoszakkal = [&m](const char* box, const char* cap, int lap, const char* tol, const char* tolcap,
                           const char* ig, const char* igcap) {
        // The three pushes belong together and their order counts: the end date is placed beside
        // the begin date, so nothing may come between those two. The parameter cap hides the
        // static vector of captions above.
        m.push_back(mezo(box, cap, lap, Vezerlo::Jelolo));
        m.push_back(mezo(tol, tolcap, lap, Vezerlo::Datum));
        m.push_back(mellette(mezo(ig, igcap, lap, Vezerlo::Datum)));
    };
    if (ev_.uj_kedvezmenyek) {
        // 2012: the part-time and the rehabilitation-card discounts, each with its period.
        idoszakkal("reszmkedv", "&Részmunkaidős foglalkoztatás kedvezménye", kKedv, "rmkedvtol", "Kedvezmény kezdete",
                   "rmkedvig", "Kedvezmény vége:");
        idoszakkal("rehabkar", "Re&habilitációs kártya kedvezménye", kKedv, "rbkedvtol", "Kedvezmény kezdete:",
                   "rbkedvig", "Kedvezmény vége:");
    }
    // The career bridge from 2012, the further social-contribution-tax discounts from 2013.
    if (!ev_.regi_mentes || ev_.uj_kedvezmenyek)
        idoszakkal("karrierhid", "K&arrier híd program kedvezménye", kKedv, "karkedvtol", "Kedvezmény kezdete:",
                   "karkedvig", "Kedvezmény vége:");
    // This tests one switch, while the career bridge above accepts either of two. With regi_mentes
    // and uj_kedvezmenyek both set, the career bridge is shown but this list is not.
    if (!ev_.regi_mentes) {
        m.push_back(mezo("szakedv_cimke", "További szociális hozzájárulási adó kedvezmények", kKedv, Vezerlo::Cimke));
        TorzsMezo szk = mezo("szakedvtip", "", kKedv, Vezerlo::Lista);
        // Read from the table when the list is needed; the user sees megnev and the field holds
        // kod.
        szk.elemforras = [this](Torzs&) { return kodlista(tabla("szakedv"), "megnev", "kod"); };
        m.push_back(szk);
        m.push_back(mezo("m13kedvtol", "Kedvezmény kezdete:", kKedv, Vezerlo::Datum));
        m.push_back(mellette(mezo("m13kedvig", "Kedvezmény vége:", kKedv, Vezerlo::Datum)));
    }
    if (ev_.szk10kieg)
        m.push_back(mezo("szk10kieg", "&3+2 év kedvezmény 3 gyermek esetén (Eat. 462/D.§)", kKedv, Vezerlo::Jelolo));

    // SZJA
    TorzsMezo szj = mezo("szjamod", "SZJA számítás módja", kSzja, Vezerlo::Opcio);
    szj.elemek = {{"Normál SZJA számítás (16%)", N(1)}, {"Nem számol SZJA-t", N(2)}};
    // As with the cost statements, the year's texts replace the defaults and are numbered from 1
    // by position, so the second text has to mean what 2 means in the stored records.
    if (!ev_.szja_opciok.empty()) {
        szj.elemek.clear();
        for (size_t i = 0; i < ev_.szja_opciok.size(); ++i) szj.elemek.emplace_back(ev_.szja_opciok[i], N(int(i) + 1));
    }
    m.push_back(szj);
    if (ev_.fixaakieg) m.push_back(mezo("fixaakieg", "", kSzja, Vezerlo::Szoveg, "999 999 999"));
    if (ev_.adojov) m.push_back(mezo("adojov", "Adójóváírás igénybevétele", kSzja, Vezerlo::Jelolo));
    if (ev_.atnjar)
        m.push_back(mezo("atnjar", "Adóterhet nem viselő jár. (nyil.alapján):", kSzja, Vezerlo::Szoveg, "99 999 999"));
    m.push_back(mezo("fogyatek", "Személyi kedvezmény (súlyos fogy.)", kSzja, Vezerlo::Jelolo));
    m.push_back(mezo("fogykezd", "Jogosultság kezdete:", kSzja, Vezerlo::Datum));
    m.push_back(mellette(mezo("fogyveg", "Jogosultság vége:", kSzja, Vezerlo::Datum)));
    m.push_back(mezo("csalad_cimke", "Családi kedvezmény", kSzja, Vezerlo::Cimke));
    m.push_back(mezo("eltszama", "Eltartottak száma:", kSzja, Vezerlo::Szoveg, "99"));
    m.push_back(mellette(mezo("akteltsz", "Kedv. érvényes. (fő):", kSzja, Vezerlo::Szoveg, "99")));
    m.push_back(mezo("cskosszeg", "Érvényesítendő csal.kedv. nyilatkozat alapján:", kSzja, Vezerlo::Szoveg,
                     ev_.cskosszeg_maszk.c_str()));
    // The list is built in any case but added just for the years that have the field. Here 0 is a
    // real choice, meaning that no family allowance is claimed, and not a missing value.
    TorzsMezo ckk = mezo("cskedvkod", "", kSzja, Vezerlo::Lista);
    ckk.elemek = {{"Nem vesz igénybe családi kedvezményt", N(0)},
                  {"Megosztás nélkül veszi igénybe a családi kedvezményt", N(1)},
                  {"Megosztással veszi igénybe a családi kedvezményt", N(2)}};
    if (ev_.cskedvkod) m.push_back(ckk);
    if (ev_.csaljkedv) m.push_back(mezo("csaljkedv", "Családi járulék kedvezmény igénybe vétele", kSzja, Vezerlo::Jelolo));
    if (ev_.gyed_gyes) {
        idoszakkal("gyedmv", "GYED melletti munkavégzés", kSzja, "gyedmvtol", "Időszak kezdete:", "gyedmvig",
                   "Időszak vége:");
        idoszakkal("gyesmv", "GYES melletti munkavégzés", kSzja, "gyesmvtol", "Időszak kezdete:", "gyesmvig",
                   "Időszak vége:");
    }

    // Kifizetés
    mezok_kifizetes(m, kKifizetes);

    // Egysz.fogl
    TorzsMezo tip = mezo("alkmvtip", "Foglalkoztatás jell.:", kEgyszfogl, Vezerlo::Lista);
    // The stored number is the digit that the caption begins with; keep the two in step.
    tip.elemek = {{"1 - Háztartási munka", N(1)},          {"2 - Kiemelkedően közhasznú szervezet fogl.", N(2)},
                  {"3 - Mezőgazdasági idénymunka", N(3)},  {"4 - Növénytermesztési idénymunka", N(4)},
                  {"5 - Idegenforgalmi idénymunka", N(5)}, {"6 - Alkalmi munka", N(6)},
                  {"7 - Filmipari statiszta", N(7)}};
    m.push_back(tip);
    m.push_back(mezo("hely_cimke", "Munkavégzés helye:", kEgyszfogl, Vezerlo::Cimke));
    m.push_back(mezo("alkirsz", "irsz.", kEgyszfogl, Vezerlo::Szoveg, "9999"));
    m.push_back(mellette(mezo("alkvaros", "város", kEgyszfogl)));
    m.push_back(mezo("alkktnev", "közt. neve", kEgyszfogl));
    TorzsMezo kt = mellette(mezo("alkktjell", "", kEgyszfogl, Vezerlo::Lista));
    kt.elemforras = [this](Torzs&) { return kodlista(tabla("ktjelleg"), "ktjelleg", "kod", true); };
    m.push_back(kt);
    m.push_back(mezo("alkhsz", "hsz.", kEgyszfogl));
    m.push_back(mellette(mezo("alkep", "ép.", kEgyszfogl)));
    m.push_back(mezo("alklh", "lh.", kEgyszfogl));
    m.push_back(mellette(mezo("alkem", "em.", kEgyszfogl)));
    m.push_back(mezo("alkajto", "ajtó", kEgyszfogl));
    // Holds the address joined from the parts above. The six parts that are typed in are listed in
    // kGepelesre; the kind of public place is picked from a list and is not among them.
    m.push_back(soha("alkcim", "", kEgyszfogl));
    m.push_back(mezo("alkmnap", "A. Heti munkaidő: (nap)", kEgyszfogl, Vezerlo::Szoveg, "9"));
    m.push_back(mellette(mezo("alkmido", "óra/nap", kEgyszfogl, Vezerlo::Szoveg, "99")));
    m.push_back(mezo("alkmber", "Szem.alapbér:", kEgyszfogl, Vezerlo::Szoveg, "999 999"));
    TorzsMezo bt = mellette(mezo("alkmbertip", "", kEgyszfogl, Vezerlo::Lista));
    // The unit decides how the wage in the box beside it is read: the same 5 000 is a monthly wage
    // with 1, a daily one with 2, and the pay for the whole employment with 3.
    bt.elemek = {{"Ft/hó", N(1)}, {"Ft/nap", N(2)}, {"Ft a munkaviszony teljes idejére", N(3)}};
    m.push_back(bt);
    m.push_back(mezo("alkomido", "B. Növénytermesztési idénymunka esetén a ledolgozott órák száma: (óra)", kEgyszfogl,
                     Vezerlo::Szoveg, "99"));
    if (ev_.jarnelkul)
        m.push_back(mezo("jarnelkul", "Másik államban biztosított (igazolással)", kEgyszfogl, Vezerlo::Jelolo));

    // Marks the boxes whose rules run on each key. It has to stay after the last push, because a
    // box added later would not be marked. A name in kGepelesre that this year's description lacks
    // simply finds no match.
    for (TorzsMezo& f : m)
        if (std::find(std::begin(kGepelesre), std::end(kGepelesre), f.mezo) != std::end(kGepelesre))
            f.gepelesre = true;

    // Most of the hooks capture this, and the description that holds them is a member of the same
    // object. A copied or moved object would still have hooks that point to the old one.
    auto& h = l.hookok;
    h.alapertekek = [this](Torzs& t) { return alapertekek(t); };
    h.valtozott = [this](Torzs& t, std::string_view f) { valtozott(t, f); };
    // Runs on the text as it stands after a key. It notes the screen in t_, puts aside the values
    // that the rules may overwrite, and then runs the same rules as a finished entry does.
    h.gepeles = [this](Torzs& t, std::string_view f) {
        t_ = &t;
        // An end date typed before the begin date is refused when it is written, not under the keys.
        if (f == "starterv" && datum("startkez").is_empty()) return;
        // The values are put aside on the first key in a box and kept until another box is typed
        // in. Say the week is 40 hours and 12 is typed into napiora: the first key saves 40, and
        // the second finds the box unchanged and leaves it, so a result worked out from the
        // half-typed 1 does not replace the 40. This has to be done before valtozott. Fields that
        // the cursor lacks are skipped.
        if (gepeles_elott_.doboz != f) {
            gepeles_elott_.doboz = std::string(f);
            for (const char* o : {"fizszabo", "betegszabo", "hetiora"})
                if (t.cursor().field_index(o) >= 0) gepeles_elott_.ertekek[o] = t.get(o);
        }
        // The flag is up just for this one call, so the rules can tell a key from an entry that
        // reaches them through the hook valtozott.
        gepelesben_ = true;
        valtozott(t, f);
        gepelesben_ = false;
    };
    h.elhagyva = [this](Torzs& t, std::string_view f) { return elhagyva(t, f); };
    h.ellenorzesek = {[this](Torzs& t) { return mentesi_ellenorzes(t); }};
    h.uj_kulcs = [this](Torzs& t) { return uj_kulcs(t); };
    h.allapot = [this](Torzs& t) {
        gepeles_elott_ = {};  // an edit begins or ends: what was typed before belongs to no record now
        engedelyezes(t);
    };
    // felirat_marad_ is good for one showing. After a cancel that raised it, the next call lowers
    // it and keeps the captions; the call after that resets them.
    h.rekord = [this](Torzs& t) {
        // The list shows an employee: the captions follow the record again (not after "Mégsem").
        if (felirat_marad_) felirat_marad_ = false;
        else kartya_felirat_.reset();
        rekord_mutat(t);
    };
    h.mentes_utan = [this](Torzs& t, bool) { rekord_mutat(t); };
    h.megsem_utan = [this](Torzs& t) {
        // Set before the record is shown, and used up by the hook rekord above. When the cancel
        // goes to the first employee the flag stays down, so the captions follow that record at
        // once.
        felirat_marad_ = !ev_.megsem_elsore;  // 2010 shows the first employee: its captions
        rekord_mutat(t);
    };
    h.uj_jobbklikk = [this](Torzs& t) {
        // A copy that succeeds says nothing; a failure is put before the user with the text of the
        // error, since this hook has no result to pass it on in.
        if (auto st = masolat(); !st.ok()) t.prompter().message(Ikon::Hiba, "HIBA!", st.error().message);
    };
    h.foglalt = [](Torzs& t, const std::string& ki) {
        return "Ezt az alkalmazottat (" + t.szoveg("nev") + ") jelenleg " + ki +
               " szerkeszti, ezért most nem módosítható és nem törölhető. Próbálja meg később!";
    };
    // The answer to the question is the result of the hook. The text tells the user what is
    // deleted along with the employee and what is kept, so it has to be changed together with
    // fuggok_torlese and torlendok.
    h.torles_megerosites = [](Torzs& t) {
        return t.prompter().question(
            Ikon::Figyelmeztetes, "Törlés",
            "Amennyiben törli az alkalmazottat, törlődnek a leszámfejtett bérei, a rögzített kieső idők, alkalmi "
            "munkavállalói könyv adatai!\n\nAz alkalmazotthoz tartozó benyújtott xx08-as járulék bevallásokat NEM "
            "törli a program! Ha azokra sincs szüksége, az alkalmazott törlése előtt törölje ki a bevallásokat az erre "
            "szolgáló menüpontban, mert később nem lesz rá lehetősége!\n\nBiztosan törli az alkalmazottat?",
            false);
    };
    h.torles_fuggok = [this](Torzs& t) { return fuggok_torlese(t); };
    h.torles_egyutt = [this](Torzs&) { return torlendok(); };
    // The outcome is passed in torolve, so torles_vege can tell a completed deletion from one that
    // did not take place.
    h.torles_vege = [this](Torzs&, bool torolve) { torles_vege(torolve); };
    h.nyomtatas_kor = [this](Torzs&) -> std::optional<table::Predicate> {
        // The filter and the day are copied into the predicate, which therefore does not depend on
        // this object later. Records are judged by the filter as it was when printing began and by
        // one single date, even if midnight passes meanwhile.
        alk::Szuro sz = szuro_;
        Date ma = shell::today();
        return table::Predicate([sz, ma](const table::Record& r) { return alk::lathato(sz, alk_sor(r, 0).adat, ma); });
    };
}

}  // namespace vexo::payroll
