// The register's year modules up to 2009 on the one frame: 2009 (nine tabs, the name in three
// parts, the mid-year refund), 2007-2008 (one name box, the absence codes of the ninth tab) and
// up to 2006 (eight tabs, no copy, a deletion refused while payroll exists). The layout follows
// the module's data; the rules are those of alkszabaly.h and szjavi.h.
#include "payroll/registers/alkalmbe.h"
#include "payroll/registers/alkalmbe_belso.h"
#include "payrollcore/loader/tables.h"
#include "shell/globals.h"
#include "shell/helpers.h"

namespace vexo::payroll {

using namespace alkbelso;
using alk::Generacio;
using shell::Ikon;
using shell::Megallas;
using shell::Torzs;
using table::OpenMode;

namespace {

// Shown when a rule needs the entry date and `belepdat` is still empty: a Start card tick, the
// 2006 card end date, the `jarkedv` tick and its contribution base. The rule then takes the
// entered value back and moves the focus to `belepdat`.
const char* kBelepesElobb = "Először töltse ki a belépés dátumát!";

// Fields that get `gepelesre` at the end of `leiras_09`. They are matched by name against the
// fields built for the year, so a name the year's form lacks, such as `nev_v` where the name is
// one box, has no effect. A misspelt name would be passed over just as silently.
const std::string_view kGepelesre09[] = {"nev_v", "nev_k", "alapszab", "gyszab", "tanszab", "rendszab",
                                         "mnypszaz", "mnypossz", "mvkiegsz", "makiegsz", "korkedvmk", "nypbelep",
                                         "onypbelep", "levo1", "levsz1", "levo2", "levsz2"};

// Copies a code table into memory for `alk::alapkod`, moving the table's cursor as it goes. A
// table that is absent or cannot be positioned gives an empty list, and a failed `skip` ends the
// copy with the rows read so far. No error reaches the caller, so an empty result can also mean an
// unreadable table.
std::vector<alk::KodSor> kodsorok(Cursor* c) {
    std::vector<alk::KodSor> v;
    if (!c || !c->go_top().ok()) return v;
    for (; !c->eof();) {
        v.push_back({shell::field_text(*c, "kod"), shell::field_text(*c, "megnev")});
        if (!c->skip().ok()) break;
    }
    return v;
}

}  // namespace

// Fills `leiras_` with the whole form as data: the list, the tabs, the fields in the order they
// are pushed, and the hooks. The year differences come from `ev_` and its generation. The rules
// below address fields by the names given here, so renaming one means changing `valtozott_09`,
// `elhagyva_09` and `engedelyezes_09` too. The lambdas capture `this`, so they are valid just as
// long as this object lives.
void Alkalmbe::leiras_09() {
    shell::TorzsLeiras& l = leiras_;
    const Generacio gen = ev_.gen;
    const bool g06 = gen == Generacio::G2006;
    using alk::rCim;
    using alk::rKedv;
    using alk::rKifizetes;
    using alk::rLetiltas;
    using alk::rNypenztar;
    using alk::rSzem1;
    using alk::rSzem2;
    using alk::rSzja;
    using alk::rTavol;
    l.nev = ev_.urlap;
    l.fejlec = "";
    l.ablakcim = ev_.ablakcim;
    l.bezaro_gomb = true;
    l.hazon = 24;
    l.tabla = alkalm_tabla;
    l.puffer = table::Buffering::TablePessimistic;
    l.sorrendek = {{"nev", "nev"}};
    // Headed by the captions of their fields, so that the numbers beside the names are known.
    l.oszlopok = {{"Név", "nev", -1, "", 200}, {"Adóazonosító", "adoazon", -1, "", 90}, {"TAJ szám", "tajszam", -1, "", 90}};
    l.lapok = ev_.lapok;
    // Must name a field that the form has: the same `nev_egyben` flag decides further down whether
    // the name is built as one box or in parts.
    l.szerkesztes_fokusz = ev_.nev_egyben ? "nev" : "nev_v";
    l.nyomtatas = ev_.nyomtatas;
    l.nyomtatas_szerkesztve = true;
    l.export_nev = "Alkalmazottak_";
    l.mentes_utan = {false, shell::Fokusz::Kereso};
    l.megsem_utan = {false, shell::Fokusz::Kereso};
    l.torles_utan = {true, shell::Fokusz::Kereso};
    // The right-click copy is mentioned under the same flag, `masolhato`, that installs the
    // `uj_jobbklikk` hook below, so the tip does not offer what the year cannot do.
    l.tippek = {ev_.masolhato ? "Új alkalmazott felvitele, Jobb egérgomb - másolat a kiválasztott  alkalmazottról"
                              : "Új alkalmazott felvitele",
                "Meglévő alkalmazott módosítása",
                "Alkalmazott törlése",
                "Adatok mentése",
                "Vissza mentés nélkül",
                "Vissza a főmenübe",
                ""};
    auto& m = l.mezok;

    // Szem. adatok 1.
    if (ev_.nev_egyben) {
        m.push_back(mezo("nev", "Név:", rSzem1));
    } else {
        mezok_nev(m, rSzem1);
    }
    m.push_back(mezo("lanynev", "Szül.név:", rSzem1));
    if (g06) m.push_back(mezo("allampolg", "Állampolg.:", rSzem1));
    else m.push_back(kod("allampkod", "Állampolg.:", rSzem1, "!!!", "allampkiv"));
    m.push_back(mezo("belepdat", "Belépés:", rSzem1, Vezerlo::Datum));
    m.push_back(mellette(mezo("kilepdat", "Kilépés:", rSzem1, Vezerlo::Datum)));
    m.push_back(kod("feor", "FEOR/Beo.:", rSzem1, "9999", "feorkiv"));
    m.push_back(mellette(mezo("beosztas", "", rSzem1)));
    m.push_back(mezo("alapber", "Alapbér:", rSzem1, Vezerlo::Szoveg, "99 999 999"));
    m.push_back(kod("alkstat", "Státusz:", rSzem1, "!!", "astatkiv"));
    // A calculated field: its source asks `statusz_nev()` again at each read, so the name follows
    // the status code without being stored. A write is accepted and dropped.
    TorzsMezo snev = soha("statusz_nev", "", rSzem1);
    snev.uj_sor = false;
    snev.forras = [this](Torzs&) -> shell::SourcePtr {
        return std::make_shared<shell::VariableSource>([this] { return Value(statusz_nev()); },
                                                       [](const Value&) { return Status(); });
    };
    m.push_back(snev);
    TorzsMezo neme = mezo("neme", "Neme:", rSzem1, Vezerlo::Lista);
    neme.elemek = {{"Férfi", N(1)}, {"Nő", N(2)}};
    m.push_back(neme);
    m.push_back(mezo("tarsasvall", "Társas vállalkozás tagja (Egyéni vállalkozó)", rSzem1, Vezerlo::Jelolo));
    m.push_back(mezo("hetiora", "Heti led.óra:", rSzem1, Vezerlo::Szoveg, "99"));
    TorzsMezo mj = mezo("minjara", "Minimum-járulékalap figyelembevétele", rSzem1, Vezerlo::Jelolo);
    mj.tipp = "A minimum-járulékalap összege a mindenkori minimálbér kétszerese, arányosítva a heti munkaórák számával";
    m.push_back(mj);
    m.push_back(kod("alkmin", "Alk.min.:", rSzem1, "99", "alkminkiv"));
    if (ev_.nyugdijas) m.push_back(mezo("nyugdijas", "Nyugdíjas", rSzem1, Vezerlo::Jelolo));
    if (ev_.nyugdijkod) {
        TorzsMezo nyk = mezo("nyugdijkod", "Nyugd.kód:", rSzem1, Vezerlo::Lista);
        // The codes are text, not numbers, unlike the lists for `neme` or `vegzett`. The
        // new-record default is therefore the text "0", which matches the first item.
        nyk.elemek = {{"0 - nem nyugdíjas", T("0")},
                      {"1 - nyugdíjas (aki nem tartozik a 2-5. szerinti kategóriába)", T("1")},
                      {"2 - öregségi nyugdíj - 2007. dec. 31. után megállapított", T("2")},
                      {"3 - szolgálati nyugdíj - 2007. dec. 31. után megállapított", T("3")},
                      {"4 - rehabilitációs járadék", T("4")},
                      {"5 - rokkantsági (baleseti rokk.) nyugdíj - 2007. dec. 31. után megállapított", T("5")},
                      {"6 - egészségkárosodott személy szoc. járadékai - 2007. dec. 31. után megállapított", T("6")}};
        m.push_back(nyk);
    }
    if (gen == Generacio::G2009) m.push_back(mezo("nyugdijkez", "Nyug.kezd.:", rSzem1, Vezerlo::Datum));

    // Szem. adatok 2.
    m.push_back(mezo("szulhely", "Szül. hely, idő:", rSzem2));
    m.push_back(mellette(mezo("szulido", "", rSzem2, Vezerlo::Datum)));
    m.push_back(mezo("anyjaneve", "Anyja neve:", rSzem2));
    m.push_back(mezo("adoazon", "Adóazonosító:", rSzem2, Vezerlo::Szoveg, "9999999999"));
    m.push_back(mezo("tajszam", "TAJ szám:", rSzem2, Vezerlo::Szoveg, "99999999999"));
    m.push_back(mezo("eltszama", "Eltartottak száma:", rSzem2, Vezerlo::Szoveg, "99"));
    // One handler shared by two fields: `fizszab` up to 2006 and `alapszab` afterwards. The result
    // can be ignored because `alapszabadsag_gomb` tells the user about a missing date itself and
    // puts the place of that date in `hol`, which is then handed to the focus request.
    auto alapgomb = [this](Torzs& t) {
        Megallas hol;
        (void)alapszabadsag_gomb(hol);
        t.fokusz_ker(hol);
    };
    // Up to 2006 the paid leave is one figure typed into `fizszab`. From 2007 it is typed in four
    // parts and `fizszab` becomes a total that `szabiossz` keeps up to date, which is why it is
    // built with `soha` in the other branch. The tax-credit ticks sit on this tab for 2006 and on
    // the SZJA tab for later years, under the same field names, so one set of rules serves both
    // layouts.
    if (g06) {
        TorzsMezo cs = mezo("csalkedv", "Családi kedvezmény:", rSzem2, Vezerlo::Lista);
        cs.elemek = {{"100%", N(1)}, {"50%", N(2)}, {"0%", N(3)}};
        m.push_back(cs);
        TorzsMezo fsz = mezo("fizszab", "Fizetett szabadság:", rSzem2, Vezerlo::Szoveg, "99");
        fsz.gomb = alapgomb;
        m.push_back(fsz);
        m.push_back(mezo("adojov", "Adójóváírás igénybevétele", rSzem2, Vezerlo::Jelolo));
        m.push_back(mezo("kadojov", "Kieg. adójóváírás igénybevétele", rSzem2, Vezerlo::Jelolo));
    } else {
        m.push_back(mezo("csalkedv07", "Családi kedvezmény igénybevétele", rSzem2, Vezerlo::Jelolo));
        TorzsMezo asz = mezo("alapszab", "Fizetett szabadság:", rSzem2, Vezerlo::Szoveg, "99");
        asz.gomb = alapgomb;
        asz.tipp = "Fizetett szabadság kiszámítása";
        m.push_back(asz);
        m.push_back(mezo("gyszab", "Gyermekek után járó:", rSzem2, Vezerlo::Szoveg, "99"));
        m.push_back(mezo("tanszab", "Tanulmányi szabadság:", rSzem2, Vezerlo::Szoveg, "99"));
        m.push_back(mezo("rendszab", "Egyéb, rendkívüli szabadság:", rSzem2, Vezerlo::Szoveg, "99"));
        TorzsMezo fsz = soha("fizszab", "Fizetett szabadság összesen:", rSzem2);
        m.push_back(fsz);
        TorzsMezo bsz = mezo("betegszab", "Betegszabadság:", rSzem2, Vezerlo::Szoveg, "99");
        bsz.gomb = [this](Torzs& t) {
            Megallas hol;
            (void)betegszabadsag_gomb(hol);
            t.fokusz_ker(hol);
        };
        m.push_back(bsz);
    }

    // Cím
    mezok_cim(m, rCim);

    // Nyugdíjpénztár
    mezok_nypenztar(m, rNypenztar, ev_.nypjv_mezo, !g06);

    // Letiltás
    mezok_letiltas(m, rLetiltas);

    // Kifizetés
    mezok_kifizetes(m, rKifizetes);

    // SZJA
    TorzsMezo szj = mezo("szjamod", "SZJA számítás módja", rSzja, Vezerlo::Opcio);
    // The stored number matters to the rules: `szjaszaz` is open for typing while the value is 3,
    // and changing to 1 or 2 sets it back to zero.
    szj.elemek = {{"Göngyölítéses (az előző hónapok kifizetéseit és levonásait figyelembe véve)", N(1)},
                  {"Sávos (havi bér 12-szeresére számított adó 1/12-ed része)", N(2)},
                  {"Százalékos (az alapból a megadott százalék alapján számított adó)", N(3)}};
    m.push_back(szj);
    m.push_back(mezo("szjaszaz", "", rSzja, Vezerlo::Szoveg, "999"));
    m.push_back(mezo("szjaalszaz", "A járulékok és az SZJA alapja a bruttó bér", rSzja, Vezerlo::Szoveg, "999"));
    m.push_back(mellette(mezo("szjaalszaz_cimke", "-a", rSzja, Vezerlo::Cimke)));
    if (!g06) {
        m.push_back(mezo("adojov", "Adójóváírás igénybevétele", rSzja, Vezerlo::Jelolo));
        // Where the year has no such field the rules still try to clear `kadojov`; the `set`
        // helper discards the status of the write, so they need no check for the year.
        if (ev_.kadojov) m.push_back(mezo("kadojov", "Kieg. adójóváírás igénybevétele", rSzja, Vezerlo::Jelolo));
        m.push_back(mezo("kulonadofn",
                         gen == Generacio::G2009 ? "Nyil.alapján különadó a teljes jöv. után"
                                                 : "Nyilatkozat alapján különadó számítása a teljes fizetésre",
                         rSzja, Vezerlo::Jelolo));
        if (gen == Generacio::G2009) {
            m.push_back(mezo("atnjar_cimke", "Adóterhet nem viselő jár. (nyil.alapján):", rSzja, Vezerlo::Cimke));
            m.push_back(mezo("atnjar", "- Nyugdíj, egyéb:", rSzja, Vezerlo::Szoveg, "99 999 999"));
            m.push_back(mezo("atnjarcsp", "- Csal.pótlék 50%-a:", rSzja, Vezerlo::Szoveg, "99 999 999"));
        } else {
            m.push_back(mezo("atnjar",
                             "SZJA számításkor figyelembe vett adóterhet nem viselő járandóság (Nyil.alapján):", rSzja,
                             Vezerlo::Szoveg, "99 999 999"));
        }
        if (ev_.szjavi) {
            m.push_back(mezo("vtszja", "SZJA visszatérítés\n(I. félév túlvonása)", rSzja, Vezerlo::Szoveg, "99 999 999"));
        }
    }

    // Kedv.járulékok / Start program
    m.push_back(mezo("startkar", "Sta&rt program", rKedv, Vezerlo::Jelolo));
    if (!g06) {
        m.push_back(mellette(mezo("startkarp", "Start &PLUSZ", rKedv, Vezerlo::Jelolo)));
        m.push_back(mellette(mezo("startkare", "Start &EXTRA", rKedv, Vezerlo::Jelolo)));
        m.push_back(mezo("startkez", "Start kártya érvényességének kezdete:", rKedv, Vezerlo::Datum));
        m.push_back(mezo("starterv", "Start kártya érvényességének vége:", rKedv, Vezerlo::Datum));
    } else {
        m.push_back(mezo("startkez", "Kedvezmény igénybevételének kezdete:", rKedv, Vezerlo::Datum));
    }
    m.push_back(mezo("start1kat", "15 %-os járulékkedvezmény határideje:", rKedv, Vezerlo::Datum));
    m.push_back(mezo("start2kat", "25 %-os járulékkedvezmény határideje:", rKedv, Vezerlo::Datum));
    // From 2007 the end date was already pushed next to the start date above. The two conditions
    // exclude each other, so the field is in the form once in either layout, merely at another
    // place.
    if (g06) m.push_back(mezo("starterv", "Start kártya érvényességének vége:", rKedv, Vezerlo::Datum));
    TorzsMezo veg = mezo("vegzett", "Végzettség:", rKedv, Vezerlo::Lista);
    veg.elemek = {{"Alapfokú", N(1)}, {"Középfokú", N(2)}, {"Felsőfokú", N(3)}};
    m.push_back(veg);
    if (!g06) {
        m.push_back(mezo("jarkedv", "&Tartós munkanélküli járulékkedvezménye", rKedv, Vezerlo::Jelolo));
        m.push_back(mezo("jarkedvdat", "Kedvezmény vége:", rKedv, Vezerlo::Datum));
        m.push_back(mezo("jarkedvo", "Kedvezményes járulékalap:\n(minimálbér 130%-a, arányosítva a heti óraszámmal)",
                         rKedv, Vezerlo::Szoveg, "999 999 999"));
        // The ninth tab: the absence codes of the attendance codes T and N.
        m.push_back(kod("tkod", "A jelenlétekben \"T - Táppénz\" kódhoz tartozó távolléti kód:", rTavol, "99",
                        "kiesokiv"));
        m.push_back(kod("nkod", "A jelenlétekben \"N - Fizetés nélküli szab.\" kódhoz tartozó távolléti kód:", rTavol,
                        "99", "kiesokiv"));
    }

    // Runs after all the fields are in place, including those added by the shared `mezok_...`
    // helpers, because it marks fields that already exist in the list.
    for (TorzsMezo& f : m)
        if (std::find(std::begin(kGepelesre09), std::end(kGepelesre09), f.mezo) != std::end(kGepelesre09))
            f.gepelesre = true;

    auto& h = l.hookok;
    // Hooks can run while the register is still opening, before `torzs_` holds it. The methods
    // called here therefore store the `Torzs` they receive in `t_` first, since `szoveg`, `tabla`
    // checks and messages go through that pointer.
    h.alapertekek = [this](Torzs& t) { return alapertekek_09(t); };
    h.valtozott = [this](Torzs& t, std::string_view f) { valtozott_09(t, f); };
    h.elhagyva = [this](Torzs& t, std::string_view f) { return elhagyva_09(t, f); };
    h.ellenorzesek = {[this](Torzs& t) { return mentesi_ellenorzes(t); }};
    // Replaces the provisional `sorsz` from `alapertekek_09` at the moment of writing. With 12
    // records the new employee starts as 13; if another user adds one meanwhile, the number is
    // worked out afresh here. An error is handed back to the frame instead of a key.
    h.uj_kulcs = [this](Torzs& t) {
        t_ = &t;
        auto sorsz = kovetkezo_sorsz();
        if (!sorsz) return Status(sorsz.error());
        return t.set("sorsz", Value(*sorsz));
    };
    // The enabled state is worked out from the current record and mode alone, so the same method
    // serves a mode change, a move in the list, a save and a cancel.
    h.allapot = [this](Torzs& t) { engedelyezes_09(t); };
    h.rekord = [this](Torzs& t) { engedelyezes_09(t); };
    h.mentes_utan = [this](Torzs& t, bool) { engedelyezes_09(t); };
    h.megsem_utan = [this](Torzs& t) { engedelyezes_09(t); };
    if (ev_.masolhato)
        h.uj_jobbklikk = [this](Torzs& t) {
            if (auto st = masolat(); !st.ok()) t.prompter().message(Ikon::Hiba, "HIBA!", st.error().message);
        };
    h.foglalt = [](Torzs& t, const std::string& ki) {
        return "Ezt az alkalmazottat (" + t.szoveg("nev") + ") jelenleg " + ki +
               " szerkeszti, ezért most nem módosítható és nem törölhető. Próbálja meg később!";
    };
    h.torles_megerosites = [this](Torzs& t) { return torles_kerdes_09(t); };
    h.torles_egyutt = [this](Torzs&) { return torlendok(); };
    h.torles_vege = [this](Torzs&, bool torolve) { torles_vege(torolve); };
    // In cascade mode this removes the dependent rows. In the other mode it deletes nothing and
    // acts as a second check: an error, whether payroll was found or `ber` could not be read, is
    // returned in place of success. A `sorsz` that is not numeric is looked up as 0.
    h.torles_fuggok = [this](Torzs& t) -> Status {
        t_ = &t;
        if (ev_.torles == alk::TorlesMod::Kaszkad) return fuggok_torlese(t);
        // Asked before, checked again under the employee's lock: a month another user computed
        // meanwhile keeps the employee.
        auto van = ber_van(t.get("sorsz").is_numeric() ? t.get("sorsz").as_decimal() : Decimal(0));
        if (!van) return van.error();
        if (*van) return Error(ErrorKind::Conflict, "Először törölje az alkalmazott béradatait!");
        return {};
    };
}

// ---- new record ----

Status Alkalmbe::alapertekek_09(Torzs& t) {
    t_ = &t;
    // While this is set, `valtozott_09` returns at once, so the defaults below do not trigger
    // messages, recalculations or focus moves halfway through being written.
    szabalyban_ = true;
    ideiglenes_torzsszam_ = "\x01";  // no staff number up to 2009
    const bool g06 = ev_.gen == Generacio::G2006;
    // One list serves several table layouts: it names both `nypjv` and `nypjv06`, for example, and
    // the loop below writes those columns the open table has. `sorsz` is provisional until
    // `uj_kulcs` runs.
    table::FieldValues v = {
        {"sorsz", Value(Decimal(int64_t(t.cursor().record_count()) + 1))},
        {"alkstat", T("NA")},         {"tarsasvall", Value(false)}, {"minjara", Value(false)},
        {"alapber", Value(minimalber_)}, {"hetiora", N(40)},        {"neme", N(1)},
        {"eltszama", N(0)},           {"mnypszaz", N(0)},           {"mnypossz", N(0)},
        {"mvkiegsz", N(0)},           {"makiegsz", N(0)},           {"mnykod", T("0000")},
        {"nypjc", T("00")},           {"nypjv", T("11")},           {"nypjv06", T("20")},
        {"nypjb", T("02")},           {"levsz1", N(0)},             {"levo1", N(0)},
        {"levsz2", N(0)},             {"levo2", N(0)},              {"kifmod", N(1)},
        {"szjamod", N(1)},            {"szjaszaz", N(0)},           {"szjaalszaz", N(100)},
        {"startkar", Value(false)},   {"vegzett", N(1)},
    };
    if (g06) {
        v.insert(v.end(), {{"allampolg", T("magyar")}, {"fizszab", N(20)}, {"csalkedv", N(3)}});
    } else {
        // The leave figures have to agree among themselves here, because the rule that adds them
        // up is silent at this point: 20 + 0 + 0 + 0 gives the 20 written to `fizszab`. The codes
        // 11 and 71 are the same ones `elhagyva_09` passes as defaults for `tkod` and `nkod`, so
        // change them together.
        v.insert(v.end(), {{"alkmin", T("20")},          {"nyugdijkod", T("0")},       {"allampkod", T("HUN")},
                           {"alapszab", N(20)},          {"gyszab", N(0)},             {"tanszab", N(0)},
                           {"rendszab", N(0)},           {"betegszab", N(0)},          {"fizszab", N(20)},
                           {"csalkedv07", Value(false)}, {"startkarp", Value(false)}, {"startkare", Value(false)},
                           {"jarkedv", Value(false)},    {"jarkedvo", N(0)},           {"tkod", T("11")},
                           {"nkod", T("71")}});
        if (ev_.nyugdijas) v.push_back({"nyugdijas", Value(false)});
    }
    // A column the table lacks is passed over, while a failed write to an existing column ends the
    // method with that error.
    for (auto& [f, val] : v)
        if (t.cursor().field_index(f) >= 0) VEXO_TRY(t.set(f, val));
    // The status and the fund code are checked as they are written: their names follow.
    (void)statusz_09();
    (void)penztar_ellenorzes("mnykod", "mnynev");
    // Has to come after the status check: `statusz_09` unticks `adojov` when the default status
    // does not allow the credit, and would undo this tick if it ran later.
    if (t.cursor().field_index("adojov") >= 0) VEXO_TRY(t.set("adojov", Value(true)));
    // Up to 2006 the default status's check keeps its say over the box; later New enables it.
    uj_adojov_ = !g06;
    szabalyban_ = false;
    return {};
}

// ---- the rules of the tabs ----

bool Alkalmbe::adojov_engedett() {
    Cursor* b = tabla("berstat");
    const std::string k = szoveg("alkstat");
    // `keres` leaves the cursor on the row it found, and the `adojov` read below depends on that.
    // Without the table, with an empty or unknown status, or with a column that is not logical,
    // the answer is no.
    if (!b || k.empty() || !keres(b, "skod", "megnev", k)) return false;
    auto v = b->get("adojov");
    return v && v->type() == ValueType::Logical && v->logical();
}

// The result says whether the code may stay. An empty status is accepted, so the box can be left
// blank. A known one that gives no tax credit also clears both credit ticks, but one that does
// give it leaves them as they are, without ticking anything. An unknown code is blanked and
// refused.
bool Alkalmbe::statusz_09() {
    const std::string k = szoveg("alkstat");
    if (k.empty()) return true;
    if (keres(tabla("berstat"), "skod", "megnev", k)) {
        if (!adojov_engedett()) {
            set("adojov", Value(false));
            set("kadojov", Value(false));
        }
        return true;
    }
    t_->prompter().message(Ikon::Figyelmeztetes, "Hiba!", "Nem létező kód!!");
    set("alkstat", T(""));
    return false;
}

bool Alkalmbe::alapkod_ellenorzes(const std::string& mezo, const char* tabla_nev, const std::string& alap,
                                  const char* uzenet) {
    // `alk::alapkod` decides over the table's rows, and this method carries the decision out. An
    // accepted code stays as typed, except that an empty box receives `ertek`. A refused one is
    // overwritten with `ertek` after the message, and false keeps the cursor in the box so that
    // the user sees the replacement.
    auto d = alk::alapkod(kodsorok(tabla(tabla_nev)), szoveg(mezo), alap);
    if (!d.jelzes.empty()) jelez(d.jelzes);
    if (d.elfogadva) {
        if (szoveg(mezo).empty()) set(mezo, Value(d.ertek));
        return true;
    }
    t_->prompter().message(Ikon::Figyelmeztetes, "Hiba!", uzenet);
    set(mezo, Value(d.ertek));
    return false;
}

void Alkalmbe::hataridok_09() {
    // Up to 2006 the two deadlines follow from the entry date and the card's end, so they are
    // rewritten on each call. Later they follow from the card's own start and end, and when no
    // deadlines can be given the stored ones are left untouched.
    if (ev_.gen == Generacio::G2006) {
        auto h = alk::start_hataridok_belepesbol(datum("belepdat"), datum("starterv"));
        set("start1kat", Value(h.elso));
        set("start2kat", Value(h.masodik));
        return;
    }
    auto h = alk::start_hataridok(alk::Kartya::Start, false, datum("startkez"), datum("starterv"));
    if (!h) return;
    set("start1kat", Value(h->elso));
    set("start2kat", Value(h->masodik));
}

void Alkalmbe::kartya_09(std::string_view f) {
    static const char* const kartyak[] = {"startkar", "startkarp", "startkare"};
    // Reached after the tick has changed, so the field already holds its new value. Unticking
    // empties the four card dates, which `engedelyezes_09` then also closes when no card is left
    // ticked.
    if (!t_->logikai(f)) {
        for (const char* d : {"startkez", "start1kat", "start2kat", "starterv"}) set(d, Value(Date()));
        return;
    }
    // The three cards exclude one another. The others are cleared before the entry date is
    // checked, so a refused tick ends with no card ticked. The comparison is by text, as `f` is a
    // `string_view`.
    for (const char* k : kartyak)
        if (f != k) set(k, Value(false));
    if (datum("belepdat").is_empty()) {
        t_->prompter().message(Ikon::Figyelmeztetes, "Hiba", kBelepesElobb);
        set(f, Value(false));
        t_->fokusz_ker({alk::rSzem1, "belepdat"});
        return;
    }
    // Just the 2006 form derives the start of the benefit from the entry date; in later years the
    // user types the start of the card's validity.
    if (ev_.gen == Generacio::G2006) set("startkez", Value(alk::startkez_javaslat(datum("belepdat"))));
}

void Alkalmbe::valtozott_09(Torzs& t, std::string_view f) {
    t_ = &t;
    if (szabalyban_) return;
    // A refusal belongs to the last change. Clearing it first means that a corrected value is not
    // held back by an earlier one.
    visszatart_.clear();
    // Remembers the field whose new value was refused. The change itself cannot stop the cursor,
    // so `elhagyva_09` reads this note when the box is left and returns false.
    auto tart = [&](bool ok) {
        if (!ok) visszatart_ = std::string(f);
    };
    const bool g06 = ev_.gen == Generacio::G2006;
    if (f == "nev_t" || f == "nev_v" || f == "nev_k")
        set("nev", Value(alk::nev_osszeallit(szoveg("nev_t"), szoveg("nev_v"), szoveg("nev_k"))));
    else if (f == "alapszab" || f == "gyszab" || f == "tanszab" || f == "rendszab") szabiossz();
    else if (f == "allampkod" || f == "feor") {
        const std::string k = szoveg(f);
        if (!k.empty()) {
            const bool a = f == "allampkod";
            // For these two codes the lookup informs and does not refuse: a hit shows the code
            // with its name, a miss shows a notice, and in both cases the typed code stays in the
            // field.
            auto n = a ? keres(tabla("allampolg"), "kod", "megnev", k) : keres(tabla("feor"), "feor", "munkakor", k);
            jelez(n ? k + " - " + *n
                    : std::string(a ? "A megadott kód nem szerepel a nyilvántartásban!"
                                    : "A megadott FEOR szám nem szerepel a nyilvántartásban!"));
        }
    } else if (f == "alkstat") {
        // From the moment a status is entered the status table decides about the tax-credit box,
        // so the exception made for a new record ends before the check.
        uj_adojov_ = false;
        tart(statusz_09());
    }
    else if (penztar_levonas_szabaly(t, f)) {
    }
    else if (f == "szjamod") {
        if (szam("szjamod") != 3) set("szjaszaz", N(0));
    } else if (f == "adojov") {
        // The supplementary credit cannot stand without the basic one. Ticking `adojov` again does
        // not bring it back.
        if (!t.logikai("adojov")) set("kadojov", Value(false));
    } else if (f == "startkar" || f == "startkarp" || f == "startkare") kartya_09(f);
    else if (f == "startkez" && !g06) {
        // Without an end date there is nothing to count the deadlines from yet; they are worked
        // out when `starterv` is entered.
        if (!datum("starterv").is_empty()) hataridok_09();
    } else if (f == "starterv") {
        // Each layout needs a different date first: the entry date up to 2006, the start of the
        // card later. The end date is taken back and the focus goes to the missing one, which is
        // on another tab in the 2006 case. Both conditions ask for a filled end date, so emptying
        // the box raises no message and goes on to `hataridok_09`.
        if (g06 && datum("belepdat").is_empty() && !datum("starterv").is_empty()) {
            t.prompter().message(Ikon::Figyelmeztetes, "Adathiba", kBelepesElobb);
            set("starterv", Value(Date()));
            t.fokusz_ker({alk::rSzem1, "belepdat"});
        } else if (!g06 && datum("startkez").is_empty() && !datum("starterv").is_empty()) {
            t.prompter().message(Ikon::Figyelmeztetes, "Adathiba", "Először töltse ki az érvényesség kezdetét!");
            set("starterv", Value(Date()));
            t.fokusz_ker({alk::rKedv, "startkez"});
        } else hataridok_09();
    } else if (f == "jarkedv") {
        // Three outcomes: unticking clears the end date and the base, ticking without an entry
        // date is undone, and otherwise the end comes from the entry date and the base from the
        // minimum wage and the weekly hours. `hetiora` should thus hold its final value when the
        // box is ticked.
        if (!t.logikai("jarkedv")) {
            set("jarkedvdat", Value(Date()));
            set("jarkedvo", N(0));
        } else if (datum("belepdat").is_empty()) {
            t.prompter().message(Ikon::Figyelmeztetes, "Hiba", kBelepesElobb);
            set("jarkedv", Value(false));
            t.fokusz_ker({alk::rSzem1, "belepdat"});
        } else {
            set("jarkedvdat", Value(alk::jarkedv_vege(datum("belepdat"))));
            set("jarkedvo", Value(Decimal(alk::jarkedv_alap(minimalber_, szam("hetiora")))));
        }
    } else if (f == "jarkedvo") {
        if (datum("belepdat").is_empty()) {
            t.prompter().message(Ikon::Figyelmeztetes, "Adathiba", kBelepesElobb);
            set("jarkedvo", N(0));
            t.fokusz_ker({alk::rSzem1, "belepdat"});
        }
    } else if (f == "csalkedv") {
        // A choice that is not allowed is replaced by 1, the 100% item, and the note left by
        // `tart` keeps the cursor in the list once.
        if (alk::csalkedv_tiltott(szam("csalkedv"))) {
            t.prompter().message(Ikon::Figyelmeztetes, "Hibás érték!", alk::k50Szazalek);
            set("csalkedv", N(1));
            tart(false);
        }
    }
    // Runs after whichever branch was taken, since a status, a card tick or the tax method opens
    // and closes other boxes.
    engedelyezes_09(t);
}

bool Alkalmbe::elhagyva_09(Torzs& t, std::string_view f) {
    t_ = &t;
    // Holds the cursor once per refusal. An unknown status code, for example, has been reported
    // and blanked by `valtozott_09`: the first attempt to leave is stopped here, the second finds
    // the note cleared and the empty status passes.
    if (!visszatart_.empty() && visszatart_ == f) {
        visszatart_.clear();
        return false;
    }
    if (f == "nev_t" || f == "nev_v" || f == "nev_k") nev_hossz();
    bool ok = true;
    if (f == "alkmin") {
        // Up to 2006 the box puts "20" only when it is left empty.
        ok = alapkod_ellenorzes("alkmin", "alkmin", "20", "Nem létező alkalmazás minősége kód!");
    } else if (f == ev_.nypjv_mezo) {
        // The column and its default code both come from the year's module, so this branch needs
        // no generation test. The comparison with `f` above uses the same setting.
        ok = alapkod_ellenorzes(ev_.nypjv_mezo, "nypjvk", ev_.nypjv_alap, "Nem létező jogviszonykód!");
    } else if (f == "nypjc") {
        ok = alapkod_ellenorzes("nypjc", "nypjck", "00", "Nem létező jogcímkód kód!");
    } else if (f == "nypjb") {
        ok = alapkod_ellenorzes("nypjb", "nypjbk", "02", "Nem létező jogcímkód kód!");
    } else if (f == "tkod" || f == "nkod") {
        // Both codes are checked against the one absence table and differ in their default alone.
        ok = alapkod_ellenorzes(std::string(f), "kiesokod", f == "tkod" ? "11" : "71", "Nem létező kód!");
    } else if (f == "kilepdat" && ev_.gen != Generacio::G2006) {
        // Each time the box is left, changed or not.
        auto n = alk::kilepesi_javaslat_09(ev_szam(), datum("szulido"), datum("belepdat"), datum("kilepdat"));
        // No question is put when there is nothing to propose. On yes the basic leave is
        // overwritten, the total is brought in line and the focus moves to the leave tab for
        // checking. Whatever the answer, `ok` stays true and the exit date is kept.
        if (n && t.prompter().question(Ikon::Informacio, "Fizetett szabadság",
                                       "Az időarányosan járó alapszabadság: " + std::to_string(*n) +
                                           " nap\n\nMódosítsuk a fizetett szabadságok számát?",
                                       true)) {
            set("alapszab", N(*n));
            szabiossz();
            t.fokusz_ker({alk::rSzem2, "alapszab"});
        }
    } else if (f == "csalkedv" && alk::csalkedv_tiltott(szam("csalkedv"))) {
        // The same check as on a change, needed for a value that was already in the record:
        // leaving the list without touching it does not pass through `valtozott_09`.
        t.prompter().message(Ikon::Figyelmeztetes, "Hibás érték!", alk::k50Szazalek);
        set("csalkedv", N(1));
        ok = false;
    } else if (f == "vtszja") {
        // The check returns a value when the amount has to be corrected: its message is shown, the
        // corrected amount replaces the typed one, and the cursor stays.
        if (auto j = szjavi::osszeg_ellenorzes(szam("vtszja"))) {
            t.prompter().message(j->uzenet.ikon, j->uzenet.cim, j->uzenet.szoveg);
            set("vtszja", Value(Decimal(j->ertek)));
            ok = false;
        }
    }
    engedelyezes_09(t);
    return ok;
}

void Alkalmbe::engedelyezes_09(Torzs& t) {
    t_ = &t;
    const bool e = t.szerkeszt();
    // The exception for a new record must not outlive its editing. Dropping it here covers save
    // and cancel alike, as both lead to this method outside edit mode.
    if (!e) uj_adojov_ = false;
    // On a new 2009 record whose default status gives no credit, the first half still opens the
    // boxes; once a status is typed the flag is down and the table's answer counts alone.
    const bool jov = uj_adojov_ || adojov_engedett();
    t.engedelyez("adojov", e && jov);
    t.engedelyez("kadojov", e && jov);
    t.engedelyez("szjaszaz", e && szam("szjamod") == 3);
    // Any one of the three cards opens the dates and the schooling. The test relies on the card
    // rule having left at most one ticked, but works the same with more.
    const bool kartya = t.logikai("startkar") || t.logikai("startkarp") || t.logikai("startkare");
    for (const char* f : {"startkez", "starterv", "start1kat", "start2kat", "vegzett"}) t.engedelyez(f, e && kartya);
    t.engedelyez("jarkedvdat", e && t.logikai("jarkedv"));
    t.engedelyez("jarkedvo", e && t.logikai("jarkedv"));
    // The 2006 form has no absence tab to switch, so the call is left out there.
    if (ev_.gen != Generacio::G2006) t.lap_engedelyez(alk::rTavol, ev_.tavol_lap);
}

// ---- deletion ----

Result<bool> Alkalmbe::ber_van(const Decimal& sorsz) {
    const std::string ktar = t_->g().ktar;
    // With an empty `ktar` the path falls back to the data folder itself, otherwise to that
    // subfolder.
    auto c = Cursor::open((t_->env().mappa / (ktar.empty() ? std::string() : ktar + "/") / "ber.dbf").string(),
                          OpenMode::Shared);
    if (!c) {
        // No payroll table means that no payroll has been recorded, so the employee counts as free
        // of it. Any other failure to open is passed on: treating it as "none" would let an
        // employee with payroll be deleted.
        if (c.error().kind == ErrorKind::NotFound) return false;
        return Error(c.error().kind, "A ber.dbf nem nyitható meg: " + c.error().message);
    }
    // Compares the numbers as decimals, row by row, and stops at the first match; one month is
    // enough for the answer. A row whose `sorsz` cannot be read as a number does not match.
    auto found = c->locate([&](const table::Record& r) {
        auto v = r.get("sorsz");
        return v && v->is_numeric() && v->as_decimal() == sorsz;
    });
    if (!found) return found.error();
    return *found;
}

bool Alkalmbe::torles_kerdes_09(Torzs& t) {
    t_ = &t;
    // A cascade takes the payroll along, so the warning names what will go and `ber` is not
    // searched. In the other mode existing payroll ends the matter before any question.
    if (ev_.torles == alk::TorlesMod::Kaszkad)
        return t.prompter().question(Ikon::Figyelmeztetes, "Törlés",
                                     "Amennyiben törli az alkalmazottat, törlődnek a leszámfejtett bérei, a rögzített "
                                     "kieső idők, alkalmi munkavállalói könyv adatai! Biztosan törli?",
                                     false);
    auto van = ber_van(t.get("sorsz").is_numeric() ? t.get("sorsz").as_decimal() : Decimal(0));
    // When `ber` cannot be read the deletion is refused, because nobody can tell whether months
    // exist.
    if (!van) {
        t.prompter().message(Ikon::Hiba, "Törlés", van.error().message);
        return false;
    }
    if (*van) {
        t.prompter().message(Ikon::Figyelmeztetes, "Törlés", "Először törölje az alkalmazott béradatait!");
        return false;
    }
    if (ev_.torles_0608)
        return t.prompter().question(Ikon::Figyelmeztetes, "Törlés",
                                     "Amennyiben az illetőnek vannak elmentett adatszolgáltatásai (0608), először "
                                     "azokat kell törölni! Töröljük " +
                                         t.szoveg("nev") + " adatait?",
                                     false);
    return true;
}

// ---- the mid-year refund of 2009 ----

Result<szjavi::Beallitas> Alkalmbe::szjavi_beallitas() {
    auto ys = load_year_settings(t_->env().mappa, 2009);
    if (!ys) return ys.error();
    szjavi::Beallitas b;
    // Checked before the values are taken, so that a missing column gives an error naming it and
    // no calculation starts from incomplete settings.
    for (const char* f : {"aodjmax", "adojszaz", "magannyak"})
        if (!ys->has(f)) return Error(ErrorKind::Format, "A(z) berbea09.dbf táblából hiányzik a(z) " + std::string(f) + " mező.");
    b.aodjmax = ys->number("aodjmax");
    b.adojszaz = ys->number("adojszaz");
    b.magannyak = ys->number("magannyak");
    b.sav = ys->brackets_july;
    b.csalad = ys->family;
    // The bracket table's name travels with the settings; when the year's settings name none, the
    // usual name is filled in so that it is not empty.
    b.sav_tabla = ys->tables.szjasav2.empty() ? "szjas0907" : ys->tables.szjasav2;
    return b;
}

Result<std::map<int64_t, std::vector<szjavi::BerHo>>> Alkalmbe::ber_honapok(std::optional<int64_t> csak) {
    std::map<int64_t, std::vector<szjavi::BerHo>> out;
    const std::string ktar = t_->g().ktar;
    auto c = Cursor::open((t_->env().mappa / (ktar.empty() ? std::string() : ktar + "/") / "ber.dbf").string(),
                          OpenMode::Shared);
    if (!c) {
        // An absent payroll table is an empty result, not an error: the calculation then sees
        // employees without months.
        if (c.error().kind == ErrorKind::NotFound) return out;
        return Error(c.error().kind, "A ber.dbf nem nyitható meg: " + c.error().message);
    }
    // The order is a contract with the code below, which reads by position: `num(2)` is
    // `bruttober`, `idx[9]` is `adojov`. Add a column at the end, or renumber the reads.
    static const char* const mezok[] = {"sorsz",   "ho",        "bruttober", "rjo",     "kiegfiz", "nyatnvj", "nyatnvjado",
                                        "szjaalap", "szja",     "adojov",    "mvkiego", "szjacsok", "fizszja"};
    int idx[std::size(mezok)];
    for (size_t i = 0; i < std::size(mezok); ++i) {
        idx[i] = c->field_index(mezok[i]);
        if (idx[i] < 0)
            return Error(ErrorKind::Format, std::string("A ber.dbf táblából hiányzik a(z) ") + mezok[i] +
                                                " mező, a visszatérítendő SZJA nem számítható!");
    }
    // An unreadable or non-numeric cell counts as zero, so one blank amount does not stop the
    // whole pass.
    auto num = [&](int i) {
        auto v = c->get(idx[i]);
        return v && v->is_numeric() ? v->as_decimal() : Decimal(0);
    };
    // One employee: the `sorsz` tag seeks its months; all of them: one pass in stored order.
    Status st;
    // If the index cannot be selected, the search falls through to the full pass, where rows of
    // other employees are filtered out; the result is the same, just slower.
    if (csak && c->set_order("sorsz").ok()) {
        auto f = c->seek(Value(Decimal(*csak)), table::Match::Exact);
        if (!f) return f.error();
        if (!*f) return out;
    } else {
        st = c->go_top();
    }
    for (; st.ok() && !c->eof(); st = c->skip()) {
        const auto s = num(0).to_int64().value_or(0);
        if (csak && s != *csak) {
            // In index order the rows of one employee stand together, so the first foreign one
            // ends the search. Without an order they may be anywhere: with months stored as 5, 7,
            // 5, stopping at 7 would lose the last one, hence the `continue`.
            if (!c->order().empty()) break;
            continue;
        }
        szjavi::BerHo m;
        m.ho = int(num(1).to_int64().value_or(-1));
        m.bruttober = num(2);
        m.rjo = num(3);
        m.kiegfiz = num(4);
        m.nyatnvj = num(5);
        m.nyatnvjado = num(6);
        m.szjaalap = num(7);
        m.szja = num(8);
        auto aj = c->get(idx[9]);
        m.adojov = aj && aj->type() == ValueType::Logical && aj->logical();
        m.mvkiego = num(10);
        m.szjacsok = num(11);
        m.fizszja = num(12);
        out[s].push_back(m);
    }
    // A read that fails midway returns the error and discards the months collected, since a refund
    // worked out from some of the months would look like a valid amount.
    if (!st.ok()) return st.error();
    return out;
}

namespace {
// Takes a getter instead of a record so that both callers share it: the single calculation reads
// the edit buffer, with changes not yet saved, and the group one reads stored rows through a
// second cursor.
szjavi::Dolgozo dolgozo_of(const std::function<Value(const char*)>& get) {
    auto num = [&](const char* f) {
        Value v = get(f);
        return v.is_numeric() ? v.as_decimal() : Decimal(0);
    };
    szjavi::Dolgozo d;
    Value n = get("nev");
    d.nev = n.is_text() ? n.text() : "";
    d.szjamod = int(num("szjamod").to_int64().value_or(1));
    d.szjaalszaz = num("szjaalszaz");
    d.szjaszaz = num("szjaszaz");
    Value cs = get("csalkedv07");
    d.csalkedv07 = cs.type() == ValueType::Logical && cs.logical();
    d.eltszama = int(num("eltszama").to_int64().value_or(0));
    return d;
}
}  // namespace

bool Alkalmbe::szjavi_kiszamit() {
    Torzs& t = *t_;
    // Needs edit mode because the amount goes into the edit buffer and is stored with the
    // employee, or dropped when the editing is cancelled.
    if (!t.szerkeszt() || !ev_.szjavi) return false;
    auto b = szjavi_beallitas();
    if (!b) {
        t.prompter().message(Ikon::Hiba, "Hiányzó adat", b.error().message);
        return false;
    }
    const int64_t sorsz = t.get("sorsz").is_numeric() ? t.get("sorsz").as_decimal().to_int64().value_or(0) : 0;
    auto honapok = ber_honapok(sorsz);
    if (!honapok) {
        t.prompter().message(Ikon::Hiba, "Hiányzó adat", honapok.error().message);
        return false;
    }
    const szjavi::Dolgozo d = dolgozo_of([&](const char* f) { return t.get(f); });
    // Indexing the map creates an empty list when the employee has no months, so the calculation
    // still runs and can give its own messages.
    auto e = szjavi::szjavikiszamit(d, (*honapok)[sorsz], *b);
    for (auto& u : e.uzenetek) t.prompter().message(u.ikon, u.cim, u.szoveg);
    // A negative amount means there is no result to write, and the messages have been shown by
    // then. Zero is a result and is written.
    if (e.osszeg < 0) return false;
    set("vtszja", Value(Decimal(e.osszeg)));
    t.frissit();
    return true;
}

int Alkalmbe::szjavi_csoportos() {
    Torzs& t = *t_;
    // The opposite condition to the single calculation: this one moves the register's own cursor
    // and writes records directly, which must not happen under an open edit.
    if (t.szerkeszt() || !ev_.szjavi) return 0;
    auto b = szjavi_beallitas();
    if (!b) {
        t.prompter().message(Ikon::Hiba, "Hiányzó adat", b.error().message);
        return 0;
    }
    // Read once for everybody; a search per employee would go through `ber` again for each row of
    // the list.
    auto honapok = ber_honapok();
    if (!honapok) {
        t.prompter().message(Ikon::Hiba, "Hiányzó adat", honapok.error().message);
        return 0;
    }
    Cursor& c = t.cursor();
    // A second cursor on the same table for reading, so that `c` is left for locking and writing.
    auto view = c.again();
    if (!view) {
        t.prompter().message(Ikon::Hiba, "HIBA!", view.error().message);
        return 0;
    }
    int db = 0;
    std::vector<std::string> kimaradt;
    std::string iras_hiba;
    shell::Kodlista& l = t.lista();
    std::vector<uint32_t> sorok;
    // The record numbers are copied before the first write, so the loop does not depend on the
    // list while the cursor moves and records change.
    for (int s = 0; s < l.sorok(); ++s) sorok.push_back(l.recno(s));
    for (uint32_t recno : sorok) {
        if (!view->go_to(recno).ok()) continue;
        const szjavi::Dolgozo d = dolgozo_of([&](const char* f) {
            auto v = view->get(f);
            return v ? *v : Value();
        });
        auto sv = view->get("sorsz");
        const int64_t sorsz = sv && sv->is_numeric() ? sv->as_decimal().to_int64().value_or(0) : 0;
        // `find` is used so that the shared map does not grow; an employee without months is
        // calculated with the empty list.
        auto it = honapok->find(sorsz);
        static const std::vector<szjavi::BerHo> nincs;
        auto e = szjavi::szjavikiszamit(d, it == honapok->end() ? nincs : it->second, *b);
        for (auto& u : e.uzenetek) t.prompter().message(u.ikon, u.cim, u.szoveg);
        // An employee without a result is neither written nor counted, and is not listed among
        // those left out either: the messages above were the notice.
        if (e.osszeg < 0) continue;
        // Each employee locked while the amount is written, and the write checked.
        Status st = c.go_to(recno);
        // The steps run while the previous one succeeded. A failed `set` or `write_back` is
        // followed by `revert`, so the amount does not linger in the buffer, and the lock is
        // released on success and failure alike. If the lock itself is refused, none of this runs.
        if (st.ok()) st = c.lock_record(recno);
        if (st.ok()) {
            st = c.set("vtszja", Value(Decimal(e.osszeg)));
            if (st.ok()) st = c.write_back();
            if (!st.ok()) c.revert();
            c.unlock_record(recno);
        }
        if (st.ok()) ++db;
        else {
            // A held record is an expected outcome and gets the name alone. The cause is kept for
            // other errors, and just the first one, so that a full disk does not repeat the same
            // text for each employee.
            kimaradt.push_back(shell::text::trim(d.nev));
            // A failed write (a full disk) is told with its cause; the record stays as it was.
            if (iras_hiba.empty() && st.error().kind != ErrorKind::Locked && st.error().kind != ErrorKind::Conflict)
                iras_hiba = st.error().message;
        }
    }
    if (!kimaradt.empty()) {
        std::string s = "Az alábbi alkalmazottaknál a visszatérítendő SZJA nem lett beírva (más felhasználó éppen "
                        "módosítja, vagy az írás nem sikerült):";
        for (auto& n : kimaradt) s += "\n" + n;
        if (!iras_hiba.empty()) s += "\n\nAz írás hibája: " + iras_hiba;
        t.prompter().message(Ikon::Figyelmeztetes, "Visszatérítendő SZJA számítása", s);
    }
    // Shown even when names were listed before it. With five employees, one locked and one without
    // a result, the first message lists one name and this one reports three.
    t.prompter().message(Ikon::Informacio, "Visszatérítendő SZJA számítása", szjavi::csoportos_uzenet(db));
    (void)t.ujraolvas();
    (void)t.elso();
    // The loop has left the register's cursor on the last employee it went to, so the data are
    // read again and the list is set to its first row before the window is refreshed.
    t.frissit();
    return db;
}

}  // namespace vexo::payroll
