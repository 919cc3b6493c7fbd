// The monthly declaration of 2010 as data: its descriptor, its twelve sheets in tab order (page n
// at tab n; the eighth tab reads "10-02"), the checks of its code and mark boxes and the two zero
// rules.
#include "taxforms/bev1008.h"

#include <string>

#include "shell/helpers.h"
#include "shell/impfajl.h"
#include "taxforms/bev08export.h"
#include "taxforms/bev08seged.h"
#include "taxforms/bev0908.h"

namespace vexo::taxforms {

namespace {

using sorok08::f;
using sorok08::sz;

// The rows 369-390 of sheet 1008-04, the tax-free payments.
std::vector<Sor08> adomentes() {
    std::vector<Sor08> v;
    // The order of this table is the order of the printed rows, and the row number is not stored
    // with the entry. The field names keep their own numbering: f0396ba and f03962ba stand on
    // neighbouring rows, and f0404ba comes last although f0405ba to f0407ba precede it.
    static const std::pair<const char*, const char*> kAdomentes[] = {
        {"f0389ba", "Nyugdíj, nyugdíjas baleseti járadéka"},
        {"f0390ba", "Gyermekgondozási díj, gyermeknevelési támogatás"},
        {"f0391ba", "Nevelőszülői díj"},
        {"f0392ba", "Ápolási díj"},
        {"f0393ba", "Szociális gondozói díj"},
        {"f0394ba", "Szakiskolai tanuló juttatása"},
        {"f0395ba", "Felsőoktatási nappali tagozatos hallgató juttatásai"},
        {"f0396ba", "Tanulók, hallgatók egyéb, a 374. és 375. sorban nem szereplő juttatásai"},
        {"f03962ba", "A katonai és rendvédelmi felsőoktatás ösztöndíjas hallgatóinak illetménye"},
        {"f0397ba", "Állami ösztöndíjak, felsőoktatási ösztöndíjak"},
        {"f0398ba", "Hallgatói munkadíj"},
        {"f0399ba", "A Magyar Köztársaságban mentesített, de az adó kiszámításánál figyelembe vehető jövedelem"},
        {"f0400ba", "Az Európai Gazdasági Térség államának joga szerint a 369-379. sorok jogcímén folyósított ellátás"},
        {"f0401ba", "Az Európai Gazdasági Térség államának joga szerint a 361-368., 392. és 400-402. sorok szerinti "
                    "bevétel"},
        {"f0402ba", "Ösztöndíjas foglalkoztatásból származó ösztöndíj"},
        {"f0403ba", "Mezőgazdasági termelőnek folyósított gazdaságátadási támogatás"},
        {"f0405ba", "Az „Útravaló” ösztöndíjprogram ösztöndíja"},
        {"f0406ba", "Nemzeti kitüntetéssel járó díj"},
        {"f0407ba", "Arany-, gyémánt-, vas- vagy rubindiplomához kapcsolódó pénzbeli juttatás"},
        {"f04072ba", "Szépkorúak jubileumi köszöntésén folyósított juttatás"},
        {"f04073ba", "Lakáscélú munkáltatói támogatás"},
        {"f0404ba", "Felszolgálási díj címén juttatott összeg"},
    };
    // Numbering starts at 369 and rises by one for each entry, so the 22 entries end at row 390.
    // The ninth, f03962ba, gets 369 + 8 = 377. An entry added or removed in the middle renumbers
    // everything below it, while the captions cite other rows by fixed numbers (row 376 names rows
    // 374 and 375) and row 391 sums rows 369-390.
    int r = 369;
    for (auto [mezo, felirat] : kAdomentes) v.push_back({sz(r++), felirat, {mezo}});
    return v;
}

// The first row has neither number nor field and only explains the column letters. A row lists
// just the columns it has, so row 401 has d alone while row 403 has a to d. The field numbers run
// ten ahead of the printed rows up to 405 (f0415da), but after that they do not: row 406 is
// f04152da, 407 is f04153da, 408 is f0416da and 409 is f04162da. Look a field up here instead of
// calculating its name.
std::vector<Sor08> lap05_ii() {
    return {
        {"", "a) Ebből a bér összege, b) Bevétel, c) Elszámolható költség, d) Adóelőleg alapja", {}},
        {"400", "Külföldi kiküldetésre tekintettel kifizetett összeg", {"f0410ba", "f0410ca", "f0410da"}},
        {"401", "Magánnyugdíjpénztár által kifizetett egyéb szolgáltatás", {"f0411da"}},
        {"402", "Önkéntes kölcsönös nyugdíjpénztár által 2007. december 31-ét követően jóváírt összegekből egyéb "
                "szolgáltatásként kifizetett összeg",
         {"f0412da"}},
        {"403", "Kettős adózást kizáró egyezmény szerint külföldön adóköteles, adóterhet nem viselő járandóságnak nem "
                "minősülő jövedelem",
         {"f0413aa", "f0413ba", "f0413ca", "f0413da"}},
        {"404", "Kettős adózást kizáró egyezmény hiányában külföldön is adózott jövedelem",
         {"f0414aa", "f0414ba", "f0414ca", "f0414da"}},
        {"405", "Összevont adóalapba tartozó jövedelmek összege (a 361-368. és 391-404. sorok \"d\" oszlopa)",
         {"f0415da"}},
        {"406", "Adóalap-kiegészítés (a 405. sor \"d\" oszlopának a 391. sor \"d\" oszlopával csökkentett 27%-a)",
         {"f04152da"}},
        {"407", "Az adóelőleg alapja (a 405-406. sorok összege)", {"f04153da"}},
        {"408", "A 405. sorból a bérnek minősülő összeg", {"f0416da"}},
        {"409", "A 408. sor összege az adóalap-kiegészítéssel növelten", {"f04162da"}},
    };
}

// Section IV of sheet -05: 2009's section V with rows 425-439 printed as 420-434 (row 424 left)
// and the captions of 2010.
Szakasz08 lap05_iv() {
    // No sheet title is given to this takeover, because a single section is cut from the result
    // below and the rest of the sheet is dropped.
    LapAtvetel l;
    // An empty printed number leaves the 2009 row out. It must go, because 2009's row 429 is
    // printed as 424 here and the number would otherwise appear twice.
    l.szamok["424"] = "";
    // The key is the 2009 number and the value the printed one: 425 becomes 420 and 439 becomes
    // 434. The captions below are keyed by the printed number, so the caption under 424 belongs to
    // what was row 429 in 2009.
    for (int r = 425; r <= 439; ++r) l.szamok[sz(r)] = sz(r - 5);
    l.feliratok = {
        {"420", "Ingatlan árverés során történő értékesítéséből származó kifizetés összege"},
        {"421", "Vagyoni értékű jog árverés során történő értékesítéséből származó kifizetés összege"},
        {"422", "Ingó vagyontárgy árverés során történő értékesítéséből származó kifizetés összege"},
        {"423", "Életjáradék címén kifizetett összeg"},
        {"424", "A privatizációs lízingből származó kifizetés összege"},
        {"428", "Vállalkozásból kivont vagyon összege"},
        {"429", "Ingatlan bérbeadás címén fizetett összeg"},
        {"434", "A 420-433. sorok együttesen"},
    };
    // Index 3 is the fourth section of the 2009 sheet at tab 3, counted from zero. The position is
    // fixed, so a section added to or removed from that sheet in front of it would bring a
    // different block in here. The result is held as a separate object, so the new title below
    // does not touch the 2009 descriptor.
    Szakasz08 v = lap_atvesz(ev0908(), "3", l).szakaszok.at(3);
    v.cim = "IV. Különadózó jövedelmek (kifizetések)";
    return v;
}

// Sheet -06: 2009's with row 440 before it and the captions of 2010.
LapAtvetel lap06() {
    // The first member is the title of the resulting sheet. No row is renumbered here, so the
    // captions below use numbers that are the same in both years.
    LapAtvetel l{"1008-06"};
    // The key names the row before which the list is inserted, so the new row 440 lands directly
    // in front of 441.
    l.elotte = {{"441", {{"440", "A 368. sorból ingatlan bérbeadásáért kifizetett bruttó összeg", {"f0440aa"}}}}};
    l.feliratok = {
        {"441", "Munkaviszony megszűnésének időpontja"},
        {"442", "A 367. sor összegéből a végkielégítés hány hónapra vonatkozik"},
        {"443", "A 367. sor törvényes és állami végkielégítés összegéből a 2010. évre jutó rész"},
        {"444", "A 2010. évben kifizetett végkielégítésből levont adóelőleg (a 414. sorból)"},
        {"445", "A 444. sorból a 2010. évre adóelőlegként figyelembe vett összeg"},
        {"453", "Átalányadózó őstermelőnek élő állat és állati termék értékesítéséért kifizetett összeg"},
        {"454", "Átalányadózó őstermelőnek egyéb termék értékesítéséért kifizetett összeg"},
        {"455", "Az őstermelők szabályai szerint adózó magánszemélynek kifizetett összeg"},
        {"456", "A 453-455. sorok összegéből levont személyi jövedelemadó előleg (a 414. sorba)"},
        {"457", "Önálló tevékenységként művészeti tevékenységet folytató magánszemélynek kifizetett összeg"},
        {"459", "A tárgyhónapban kifizetett bér alapján az adójóváírásra jogosító hónapok száma"},
        {"460", "Azon hónapok, amelyekre a magánszemély munkabérre volt jogosult (jan., feb., már., ápr., máj., jún., "
                "júl., aug., sze., okt., nov., dec.)"},
    };
    return l;
}

// Rows 520-541 carry three fields each and share their number with the field name; from row 542 on
// the fields are written out one by one, because the two numberings part there. The second header
// field, f15810, is used again by the pension check in ellenorzesek(), and the fourth, f15814, by
// the list of repeating sheets in ev1008().
std::vector<Sor08> lap09() {
    std::vector<Sor08> v = fejlec08({"f15811", "f15810", "f15813", "f15814"}, {"f15250", "f15251"});
    // Appends one row for each number from tol to ig, both ends included, all with the same
    // caption. The call for 520 to 522 gives three rows, the first with f0520aa, f0520ba and
    // f0520ca. Rows are appended in call order, so the calls below must stay in ascending order.
    auto harmas = [&](int tol, int ig, const char* felirat) {
        for (int r = tol; r <= ig; ++r) v.push_back({sz(r), felirat, {f("f0", r, "aa"), f("f0", r, "ba"), f("f0", r, "ca")}});
    };
    harmas(520, 522, "Munkakör, foglalkozás (FEOR)");
    harmas(523, 523, "Részmunkaidős foglalkoztatás (heti munkaórák száma)");
    harmas(524, 524, "Teljes foglalkoztatás (heti munkaórák száma)");
    harmas(525, 525, "Munkaidő-szervezési intézkedéssel csökkentett teljes munkaidő (heti munkaórák száma)");
    harmas(526, 538, "Biztosítás szünetelése, vagy munkabérrel ellátatlanság (kód)");
    harmas(539, 540, "Korkedvezményre jogosító munkakör (kód)");
    harmas(541, 541, "Magánnyugdíjpénztári tagság a tárgyhónapban. JelöljeX-szel, ha a tárgyhónapban létesített mnyp. "
                     "viszonyt");
    // These rows do not follow the rule of the block above: row 543 holds f0542ba, row 544 f0543ba
    // and row 545 f0544ba, while 546 and 548 agree with their fields again. No row 547 is made.
    // The last entry has no number or caption and just brings fsorszam and ho onto the sheet.
    for (Sor08 s : std::vector<Sor08>{
             {"542", "Az előző hónapban megszűnt magánnyugdíjpénztári tagság: a pénztár kódja, a tagság utolsó napja",
              {"f0542ka", "f0542aa"}},
             {"543", "A társadalombiztosítási nyugdíjrendszerbe való visszalépés időpontja", {"f0542ba"}},
             {"544", "Az egészségügyi dolgozók heti 48 órát meghaladó önként vállalt többletmunkavégzésének ideje "
                     "(munkaóra)",
              {"f0543ba"}},
             {"545", "Az arányos szolgálati idő naptári napjainak száma", {"f0544ba"}},
             {"546", "A biztosítási jogviszony megszűnésének időpontja", {"f0546ba"}},
             {"548", "Megjegyzés", {"f0548ca"}},
             {"", "", {"fsorszam", "ho"}},
         })
        v.push_back(std::move(s));
    return v;
}

// One caption for each row from 550 to 582, with the amount in column ca. The fields added after
// it depend on the row number, and the lists in ellenorzesek() and ev1008() name those same
// fields, so a change to the conditions here has to be carried over there.
std::vector<Sor08> lap1001() {
    std::vector<Sor08> v = fejlec08({"f15450", "f15449", "f15455", "f15768"}, {"f15453", "f15454"});
    static const char* const kSor[] = {
        "A 26%-os mértékű társadalombiztosítási járulék alapja",
        "A 29%-os mértékű társadalombiztosítási járulék alapja",
        "Az 550. sorból a foglalkoztatót terhelő természetbeni egészségbiztosítási járulék (1,5%)",
        "Az 551. sorból a foglalkoztatót terhelő természetbeni egészségbiztosítási járulék (4,5%)",
        "Az 550-551. sorokból a foglalkoztatót terhelő pénzbeli egészségbiztosítási járulék (0,5%)",
        "A 27%-os mértékű társadalombiztosítási járulék alapja",
        "Az 555. sorból a foglalkoztatót terhelő természetbeni egészségbiztosítási járulék (1,5%)",
        "Az 555. sorból a foglalkoztatót terhelő pénzbeli egészségbiztosítási járulék (0,5%)",
        "Az 555. sorból a foglalkoztatót terhelő munkaerő-piaci járulék (1%)",
        "Az 550-551. vagy 555. sorokból a foglalkoztatót terhelő nyugdíjbiztosítási járulék (24%)",
        "A társas vállalkozást terhelő egészségügyi szolgáltatási járulék összege",
        "A korkedvezmény-biztosítási járulék alapja",
        "Az 561. sorból a korkedvezmény-biztosítási járulék összege (9,75%)",
        "A felszolgálási díj után fizetett nyugdíjjárulékot is magában foglaló nyugdíjbiztosítási járulék alapja",
        "Az 563. sorból a felszolgálási díj után fizetett nyugdíjjárulék összege",
        "A nyugdíjjárulék (magánnyugdíjpénztári tagdíj) alapját képező jövedelem összege",
        "A nyugdíjjárulék-köteles jutalom összege",
        "A nyugdíjban részesülő személy által fizetendő nyugdíjjárulék alapja",
        "Az 565-567. sorokból levont nyugdíjjárulék összege és/vagy a levonás elmaradásának oka",
        "A magánnyugdíjpénztár tagja által levont nyugdíjjárulék összege és/vagy a levonás elmaradásának oka",
        "A magánnyugdíjpénztári tagdíj összege és/vagy a levonás elmaradásának oka",
        "A munkáltató által vállalt tagdíj-kiegészítés összege és/vagy a levonás elmaradásának oka",
        "A pénztártag által vállalt tagdíj-kiegészítés összege és/vagy a levonás elmaradásának oka",
        "A természetbeni egészségbiztosítási járulék alapja",
        "Az 573. sorból levont természetbeni egészségbiztosítási járulék (4%) és/vagy a levonás elmaradásának oka",
        "A pénzbeli egészségbiztosítási járulék alapja",
        "Az 575. sorból levont pénzbeli egészségbiztosítási járulék (2%) és/vagy a levonás elmaradásának oka",
        "Az egészségbiztosítási és munkaerő-piaci járulék alapja",
        "Az 577. sorból levont természetbeni egészségbiztosítási járulék (4%) és/vagy a levonás elmaradásának oka",
        "Az egészségbiztosítási és munkaerő-piaci járulék alapja",
        "Az 579. sorból levont pénzbeli egészségbiztosítási járulék (2%) és/vagy a levonás elmaradásának oka",
        "Az egészségbiztosítási és munkaerő-piaci járulék alapja",
        "Az 581. sorból levont munkaerő-piaci járulék (1,5%) és/vagy a levonás elmaradásának oka",
    };
    // The caption is found by position, so kSor must hold exactly 33 entries, one for each of 550
    // to 582. With fewer, the last rows would read past the end of the array.
    for (int r = 550; r <= 582; ++r) {
        Sor08 s{sz(r), kSor[r - 550], {f("f0", r, "ca")}};
        // Column aa takes the mark of row 562 and the code for a missing deduction in rows 568-572
        // and in the even rows 574-582. Row 574 gets f0574aa, whereas row 575, a contribution
        // base, keeps its amount alone. The permitted values differ by group and are set in
        // ellenorzesek().
        if (r == 562 || (r >= 568 && r <= 572) || (r >= 574 && r <= 582 && r % 2 == 0)) s.mezok.push_back(f("f0", r, "aa"));
        // The pension fund's tax-type code of rows 570-572, filled with the sheet and never shown.
        if (r >= 570 && r <= 572) s.mezok.push_back(f("f0", r, "ba"));
        v.push_back(std::move(s));
    }
    return v;
}

// Rows 583-592 alternate between a base and the contribution worked out from it. Row 593 stands
// apart from the loop because its caption covers two things, the kind of employment (f0593aa) and
// the net wage (f0593ca).
std::vector<Sor08> lap1002() {
    std::vector<Sor08> v = fejlec08({"f15796", "f15795", "f15801", "f15802"}, {"f15799", "f15800"});
    static const char* const kSor[] = {
        "Az 1%-os munkaadói járulék alapja", "Az 583. sorból a munkaadói járulék (1%)",
        "Az 3%-os munkaadói járulék alapja", "Az 585. sorból a munkaadói járulék (3%)",
        "A munkavállalói járulék alapja",     "Az 587. sorból a munkavállalói járulék (1,5%)",
        "A 2,5%-os vállalkozói járulék alapja", "Az 589. sorból a vállalkozói járulék (2,5%)",
        "A 4%-os vállalkozói járulék alapja",   "Az 591. sorból a vállalkozói járulék (4%)",
    };
    // The ten captions are indexed by r - 583, so row 592 takes the last one. Adding a row means
    // extending both the table and the range.
    for (int r = 583; r <= 592; ++r) {
        Sor08 s{sz(r), kSor[r - 583], {f("f0", r, "ca")}};
        // The even rows are the contributions, and these alone get the aa box: f0584aa, f0586aa,
        // f0588aa, f0590aa and f0592aa, the same five that ellenorzesek() limits to 1 or empty.
        if (r % 2 == 0) s.mezok.push_back(f("f0", r, "aa"));
        v.push_back(std::move(s));
    }
    v.push_back({"593", "Az egyszerűsített foglalkoztatás jellege és a kifizetett nettó munkabér", {"f0593aa", "f0593ca"}});
    return v;
}

std::vector<Sor08> lap13() {
    std::vector<Sor08> v = fejlec08({"f16509", "f16508", "f16510", "f16511"}, {"f16506", "f16507"});
    v.push_back({"", "A START Programhoz kapcsolódó kártya típusának jelölése", {"f16512"}});
    v.push_back({"678", "A kártyához kapcsolódó kedvezmény igénybevételének időtartama", {"f0678aa", "f0678ca"}});
    c_sorok08(v, {{679, "A kártyával rendelkező személy foglalkoztatásához kapcsolódó kedvezmény alapja"},
                {680, "A kártyával rendelkező személy teljes munkaidőben történő foglalkoztatása utáni tételes EHO"},
                {681, "A kártyával rendelkező személy részmunkaidőben történő foglalkoztatása utáni tételes EHO"},
                {682, "A 679. sorból számított munkaadói járulék"},
                {683, "26%-os társadalombiztosítási járulék"},
                {684, "A 683. sorból a foglalkoztatót terhelő természetbeni egészségbiztosítási járulék"},
                {685, "A 683. sorból a foglalkoztatót terhelő pénzbeli egészségbiztosítási járulék"},
                {686, "A 679. sorból számított 27%-os társadalombiztosítási járulék"},
                {687, "A 686. sorból a foglalkoztatót terhelő természetbeni egészségbiztosítási járulék"},
                {688, "A 686. sorból a foglalkoztatót terhelő pénzbeli egészségbiztosítási járulék"},
                {689, "A 686. sorból a foglalkoztatót terhelő munkaerő-piaci járulék"},
                {690, "A 683. és 686. sorokból a foglalkoztatót terhelő nyugdíjbiztosítási járulék"}});
    // The counter ties each rate to its row, in list order and not by size: 0% is row 691, 15% is
    // 692, 25% is 693, 10% is 694 and 20% is 695. Sorting the rates would move them to other
    // fields, and the first zero rule in ev1008() reads f0691aa, the base at 0%.
    int i = 0;
    for (const char* m : {"0%", "15%", "25%", "10%", "20%"}) {
        const int r = 691 + i++;
        v.push_back({sz(r), std::string("A ") + m + "-os mértékű kötelezettség alapja/összege",
                     {f("f0", r, "aa"), f("f0", r, "ca")}});
    }
    return v;
}

// The field names of rows 738-750 occur a second time on sheet 1008-15, whose rows 788-800 are
// named with numbers 50 lower. kettos() lists the names that clash, so a field added here may have
// to be added there too.
std::vector<Sor08> lap14() {
    std::vector<Sor08> v = fejlec08({"f16473", "f16472", "f16474", "f16475"}, {"f16470", "f16471"});
    v.push_back({"738", "A közcélú foglalkoztatás időtartama", {"f0738aa", "f0738ca"}});
    c_sorok08(v, {{739, "A kedvezmény alapja"},
                {740, "A teljes munkaidőben közcélú foglalkoztatott utáni tételes EHO 50%-a"},
                {741, "A részmunkaidőben közcélú foglalkoztatott utáni tételes EHO 50%-a"},
                {742, "A 739. sorból számított munkaadói járulék 50%-a"},
                {743, "A 26%-os társadalombiztosítási járulék 50%-a"},
                {744, "A 743. sorból a foglalkoztatót terhelő természetbeni egészségbiztosítási járulék"},
                {745, "A 743. sorból a foglalkoztatót terhelő pénzbeli egészségbiztosítási járulék"},
                {746, "A 739. sorból számított 27%-os társadalombiztosítási járulék 50%-a"},
                {747, "A 746. sorból a foglalkoztatót terhelő természetbeni egészségbiztosítási járulék"},
                {748, "A 746. sorból a foglalkoztatót terhelő pénzbeli egészségbiztosítási járulék"},
                {749, "A 746. sorból a foglalkoztatót terhelő munkaerő-piaci járulék"},
                {750, "A 743. és 746. sorokból a foglalkoztatót terhelő nyugdíjbiztosítási járulék"}});
    return v;
}

// This is the second section of sheet 1008-14, so it brings no header fields of its own; those
// come with lap14(), which stands above it on the sheet.
std::vector<Sor08> lap14b() {
    std::vector<Sor08> v = {{"757", "Az álláskereső foglalkoztatásához kapcsolódó kedvezmény igénybevételének időtartama",
                             {"f0757aa", "f0757ca"}}};
    c_sorok08(v, {{758, "A kedvezmény alapja"},
                {759, "Az álláskereső teljes munkaidőben történő foglalkoztatása utáni tételes EHO"},
                {760, "Az álláskereső részmunkaidőben történő foglalkoztatása utáni tételes EHO"},
                {761, "A 758. sorból számított munkaadói járulék"},
                {762, "26%-os társadalombiztosítási járulék"},
                {763, "A 762. sorból a foglalkoztatót terhelő természetbeni egészségbiztosítási járulék"},
                {764, "A 762. sorból a foglalkoztatót terhelő pénzbeli egészségbiztosítási járulék"},
                {765, "A 758. sorból számított 27%-os társadalombiztosítási járulék"},
                {766, "A 765. sorból a foglalkoztatót terhelő természetbeni egészségbiztosítási járulék"},
                {767, "A 765. sorból a foglalkoztatót terhelő pénzbeli egészségbiztosítási járulék"},
                {768, "A 765. sorból a foglalkoztatót terhelő munkaerő-piaci járulék"},
                {769, "A 762. és 765. sorokból a foglalkoztatót terhelő nyugdíjbiztosítási járulék"}});
    return v;
}

// The second entry holds the column titles for the day rows and has no field. f15951, second in
// the header list, is checked by fejlec_nyugdij in ellenorzesek(), as is its counterpart f21944 on
// sheet 1008-16.
std::vector<Sor08> lap15() {
    std::vector<Sor08> v = {{"", "Alkalmazás minősége:", {"f15952", "f15951", "f15957", "f15958"}},
                            {"", "A foglalkoztatás napja, A beragasztott közteherjegyek értéke, Mnyp. tagság", {}}};
    // There are 31 rows, one for each possible day of a month, so day d stands on row 769 + d. The
    // field number is the row less 50: day 1 is row 770 with f0720aa, and day 19 is row 788 with
    // f0738aa. From that day on the names meet those of sheet 1008-14.
    for (int r = 770; r <= 800; ++r) v.push_back({sz(r), "", {f("f0", r - 50, "aa"), f("f0", r - 50, "ba"), f("f0", r - 50, "ca")}});
    v.push_back({"", "", {"fsorszam", "ho"}});
    return v;
}

std::vector<Sor08> lap16() {
    std::vector<Sor08> v = {{"", "Alkalmazás minősége:", {"f21947", "f21944", "f21946", "f21945"}},
                            {"", "jellege, hó/naptól, hó/napig, Kifizetett nettó munkabér összege, Közteher összege", {}}};
    // The names on this sheet have no zero after the f and a single column letter: row 805 holds
    // f805a to f805e. The shared name helper is therefore not used with its usual prefix.
    for (int r = 805; r <= 820; ++r) {
        const std::string g = "f" + sz(r);
        v.push_back({sz(r), "", {g + "a", g + "b", g + "c", g + "d", g + "e"}});
    }
    // The totals row has no a or b field, because the kind of employment and the first day cannot
    // be summed.
    v.push_back({"821", " A 805-820. sorok összesen adata, adónem kód:", {"f821c", "f821d", "f821e"}});
    return v;
}

// The sheets of 2010; the main sheet and sheet -04 taken from 2009 with what differs.
std::vector<Lap08> lapok() {
    // Building this year reads the finished 2009 descriptor, so a change to the 2009 rows, fields
    // or captions also shows up here wherever they are taken over.
    const Ev08& e09 = ev0908();
    // In these lists a plain string picks the row of 2009's first sheet that has that field, while
    // a Sor08 is a row written out in place. The order of the list is the order on the new sheet.
    auto sorok = [&](std::initializer_list<Atvett08> v) { return sorok_atvesz(e09, "1", v); };
    // Sheet -04: rows 381-388 printed as 361-368, the tax-free payments of 2010 after them, rows
    // 408-409 as 391-392, rows 410-412 on sheet -05.
    LapAtvetel l04{"1008-04"};
    // The number drops by 20: 381 is printed as 361 and 388 as 368. The field names stay as they
    // were, so f0381da is now found on row 361.
    for (int r = 381; r <= 388; ++r) l04.szamok[sz(r)] = sz(r - 20);
    // This blanks the whole range first, which leaves those 2009 rows out. The two assignments
    // below then bring 408 and 409 back under new numbers, so they have to come after the loop, or
    // it would wipe them out.
    for (int r = 389; r <= 412; ++r) l04.szamok[sz(r)] = "";
    l04.szamok["408"] = "391";
    l04.szamok["409"] = "392";
    l04.feliratok = {{"363", "Külszolgálatért fizetett összeg"},
                     {"368", "Önálló tevékenységre tekintettel fizetett összeg"},
                     {"391", "Adóterhet nem viselő járandóságok (a 369-390. sorok \"b\" oszlopa)"}};
    // The anchor is the printed number 368, not the 2009 one. The 22 rows of adomentes() go in
    // behind it, and the sheet then runs without a gap from 361-368 through 369-390 to 391 and
    // 392.
    l04.utana = {{"368", adomentes()}};
    // The first member of each sheet is its tab key. ev1008() repeats these keys as text in
    // koteg_lapok, ismetlodo and kapcsolok, so inserting or moving a sheet means changing those
    // lists as well.
    return {
    {"1", "1008M", {
        {"Az adózó (kifizető) adatai", sorok({"f001a", "f002a", "f003a", "f003at", "f007a",
                                              Sor08{"", "Tulajdonostársak köz. adószáma", {"f007a2"}},
                                              "f008a", "f009a", "f010a", "f016a", "f018a", "f019a"})},
        {"A magánszemély adatai", sorok({"f004a", "f011a", Sor08{"", "előző neve", {"f011a2", "f011av2", "f011ak2"}},
                                         "f012a", "f013a", "f014a", "f015a", "f005a", "f006a",
                                         Sor08{"", "Külföldi illetőségű", {"f006a2"}}, "f14334"})},
        {"Magánnyugdíjpénztár", sorok({
            "f020a", "f021a",
            Sor08{"", "Jelölje, hogy a magánszemély magánnyugdíjpénztár tagja-e", {"f22433a"}},
            Sor08{"", "A társas vállalkozó nyilatkozata alapján a Tbj. 27.§ (1) bekezdésében előírt legkisebb összegű "
                      "járulékot a", {}},
            Sor08{"", "adószámú", {"f022a"}},
            Sor08{"", "elnevezésű társas vállalkozásnál megfizeti.", {"f022b"}},
            "fsorszam"})},
    }},
    lap_atvesz(e09, "2", l04),
    {"3", "1008-05", {
        {"II. Az összevont adóalapba tartozó jövedelmek", lap05_ii()},
        {"III. Az adóelőleg elszámolása", {
            {"413", "Az összevont adóalapba tartozó jövedelmeket terhelő adóelőleg", {"f0417ba"}},
            {"414", "A 413. sorból ténylegesen levont adóelőleg", {"f0418ba"}},
            {"415", "Az összevonás alá eső adóköteles bevételről kiállított igazoláson le nem vont adóelőlegként "
                    "feltüntetett összeg",
             {"f0419ba"}},
        }},
        lap05_iv(),
    }},
    lap_atvesz(e09, "4", lap06()),
    {"5", "1008-07", {
        {"VII. A százalékos EHO-ra vonatkozó adatok", {
            {"466", "A 27%-os mértékű EHO alapja", {"f0461ca"}},
            {"467", "A 27%-os mértékű EHO összege", {"f0462ca"}},
            {"468", "A 14%-os mértékű EHO alapja", {"f0463ca"}},
            {"469", "A 14%-os mértékű EHO összege (adónemkód)", {"f0464ca"}},
        }},
    }},
    {"6", "1008-09", {{"XVI. A JOGVISZONYRA VONATKOZÓ ADATOK", lap09()}}},
    {"7", "1008-10-01", {{"XVIII. A JÁRULÉKOKRA VONATKOZÓ KIFIZETÉSEK ADATAI", lap1001()}}},
    {"8", "10-02", {
        {"XVIII. A JÁRULÉKOKRA VONATKOZÓ KIFIZETÉSEK ADATAI", lap1002()},
        {"XIX. A TÉTELES EHO-RA  VONATKOZÓ ADATOK", {
            {"595", "Tételes egészségügyi hozzájárulás a teljes munkaidőben foglalkoztatott után", {"f0595ca"}},
            {"596", "Tételes egészségügyi hozzájárulás a részmunkaidőben foglalkoztatott után", {"f0596ca"}},
        }},
    }},
    {"9", "1008-13", {{"XXIV. A START PROGRAMHOZ KAPCSOLÓDÓ KÁRTYÁVAL RENDELKEZŐ SZEMÉLYEK FOGLALKOZTATÁSA", lap13()}}},
    {"10", "1008-14", {
        {"XXV. A KÖZCÉLÚ FOGLALKOZTATÁS", lap14()},
        {"XXVI. AZ ÁLLÁSKERESŐ SZEMÉLY FOGLALKOZTATÁSA", lap14b()},
    }},
    {"11", "1008-15", {{"XXVII. AZ ALKALMI MUNKAVÁLLALÓI KÖNYVVEL FOGLALKOZTATOTT ALKALMI MUNKAVÁLLALÓK", lap15()}}},
    {"12", "1008-16", {{"XXVIII. AZ EGYSZERŰSÍTETT FOGLALKOZTATÁS CÉLJÁRA LÉTREHOZOTT MUNKAVISZONY ADATAI", lap16()}}},
    };
}

// The fields of sheet 1008-15 (third table) named like fields of sheet 1008-14 (second table).
std::vector<std::string> kettos() {
    // Row 738 of sheet 1008-14 has the fields aa and ca but no ba, so f0738ba is unique to sheet
    // 1008-15 and is left out here.
    std::vector<std::string> v = {"f0738aa", "f0738ca"};
    // Rows 739-750 of sheet 1008-14 are listed with column ca alone. Together with the two names
    // above this gives 14 shared names.
    for (int r = 739; r <= 750; ++r) v.push_back(f("f0", r, "ca"));
    return v;
}

// The private-fund marks of sheet 1008-15 by their names among the declaration's values.
std::vector<std::string> alkalmi_jelek() {
    std::vector<std::string> v;
    // The marks sit in the third column of the day rows. From 738 the name also exists on sheet
    // 1008-14, so the table prefix is put in front to say which one is meant: f0737ca stays bare,
    // while f0738ca becomes k0608m3.f0738ca. Without the prefix the X check could fall on an
    // amount of the other sheet.
    for (int r = 720; r <= 750; ++r) v.push_back((r >= 738 ? "k0608m3." : "") + f("f0", r, "ca"));
    return v;
}

// A check made here with ell() joins a list of fields, the values they may hold and the message
// shown otherwise; an empty box is accepted too, as the messages say. ell_atvesz picks a 2009
// check by a field name. The pension check gets the second header field of sheets 1008-09, 10-02,
// 1008-10-01, 1008-13 and 1008-14, so a changed header list must be followed here.
std::vector<Ellenorzes08> ellenorzesek() {
    return {
        ell08::onellenorzes(),
        ell08::t_jelek(),
        ell08::neme(),
        ell08::x_jelek(),
        ell08::mnyp_tag(),
        ell_atvesz(ev0908(), "f0382aa"),
        ell_atvesz(ev0908(), "f0388aa"),
        ell_atvesz(ev0908(), "f12461"),
        ell08::honapjelek(),
        ell08::nyugdij({"f15810", "f15795", "f15449", "f16508", "f16472"}),
        ell08::fejlec_nyugdij({"f15951", "f21944"}),
        ell({"f0562aa", "f0584aa", "f0586aa", "f0588aa", "f0590aa", "f0592aa"}, {"1"},
            "A mező csak az 1 értéket tartalmazhatja, vagy üres lehet!"),
        ell({"f0593aa"}, {"01", "02", "06"}, "A mező csak a 01, 02 vagy 06 értéket tartalmazhatja, vagy üres lehet!"),
        ell({"f0574aa"}, {"1", "2"}, "A mező csak az 1, ill. 2 értéket tartalmazhatja, vagy üres lehet!"),
        ell({"f0568aa", "f0569aa", "f0570aa", "f0571aa", "f0572aa"}, {"1", "2", "3", "4", "6"},
            "A mező csak az 1, 2, 3, 4 ill. 6 értéket tartalmazhatja, vagy üres lehet!"),
        ell({"f0576aa", "f0578aa", "f0580aa", "f0582aa"}, {"1", "2", "3", "4", "5"},
            "A mező csak az 1, 2, 3, 4 ill. 5 értéket tartalmazhatja, vagy üres lehet!"),
        ell08::jelolesek(),
        ell(alkalmi_jelek(), {"X"}, "A mező csak X-et tartalmazhat, vagy üres lehet!"),
        ell08::egyszfog_jelleg(),
        ell08::adonem(),
    };
}

// The amounts of the employer's sheet of 2010 after its dates: the tax on benefits in kind and
// the company phone's income tax and contributions, in thousands.
void osszegek1008a(shell::ImpFajl& fa, const Ceg08A&, const Honap08A& h) {
    fa.osszeg("19934", ezres08(h.tejado));
    fa.osszeg("19933", ezres08(h.telber_szja));
    fa.osszeg("19941", ezres08(h.telber_tbnyj));
    fa.osszeg("20076", ezres08(h.telber_tbebt));
    fa.osszeg("20077", ezres08(h.telber_tbebp));
    fa.osszeg("20078", ezres08(h.telber_madjossz));
}

}  // namespace

const Ev08& ev1008() {
    // The descriptor is built once, on the first call, and every later call returns the same
    // object, so references to it stay valid while the program runs. The 2009 descriptor is
    // requested during this build, so its own construction must not call ev1008(), or the two
    // would wait on each other.
    static const Ev08 ev = [] {
        // The common base for the year comes first and the lines below adjust it. Plain
        // assignments replace what the base holds, while the push_back calls on kapcsolok add to
        // it, so this line has to stay at the top.
        Ev08 e = ev08_alap(2010);
        e.beallitas.clear();
        e.lapok = lapok();
        e.ellenorzesek = ellenorzesek();
        // The count must agree with the list that follows: eight entries here, and nine for the
        // koteg pair below, which adds -16.
        e.egyedi_dlapok = 8;
        e.egyedi_lapok = {{1, "-09", ""}, {2, "-10-01", ""}, {3, "-10-02", ""}, {4, "-11", ""},
                          {5, "-12", ""}, {6, "-13", ""},    {7, "-14", ""},    {8, "-15", ""}};
        e.koteg_dlapok = 9;
        // The third member is the tab key from lapok(): -09 is tab 6 and -14 is tab 10. The
        // suffixes -11 and -12 keep their places in the numbering although this year has no such
        // sheets, so the position in this list is not the tab number.
        e.koteg_lapok = {{1, "-09", "6"}, {2, "-10-01", "7"}, {3, "-10-02", "8"}, {4, "-11", ""}, {5, "-12", ""},
                         {6, "-13", "9"}, {7, "-14", "10"},   {8, "-15", ""},     {9, "-16", ""}};
        // These are the five tabs that have a key in koteg_lapok, each paired with the fourth
        // header field of its sheet, for example f15814 from lap09() for tab 6.
        e.ismetlodo = {{"6", "f15814"}, {"7", "f15768"}, {"8", "f15802"}, {"9", "f16511"}, {"10", "f16475"}};
        // Each entry joins a code with a condition on the declaration's values. The first holds as
        // soon as the 0% base on row 691 of the START sheet is not zero.
        e.nullak = {
            {"21268", [](const Mezok08& m) { return !m.szam("f0691aa").is_zero(); }},
            {"20604",
             [](const Mezok08& m) {
                 return m.szam("ho") >= Decimal(10) && shell::text::trim(m.szoveg("f22433a")) == "I" &&
                        !m.szam("f0565ca").is_zero();
             }},
        };
        e.a_kiva_szakkep = false;
        e.a_osszegek = osszegek1008a;
        e.a_lista = true;
        e.a_kerdes_cim = "Importálás az ABEV-be";
        e.a_kerdes = "Kívánja az elkészült importfájlt automatikusan betölteni az ABEV programba?\n\n";
        e.kilepett_szuro = false;
        e.szabalyok = {"MINBER", "MINOSZTO", "ADOAKIEG", "KIVONTADO", "INGATLADO"};
        e.evi_berek = true;
        // An entry gives the field, the tab key of its sheet and the mark it takes. Tab 6 is
        // 1008-09, where f0541aa is the first box of row 541.
        e.kapcsolok.push_back({"f0541aa", "6", "X"});
        // One entry for each of the twelve month marks on tab 4, sheet 1008-06.
        for (int h = 1; h <= 12; ++h) e.kapcsolok.push_back({honapjel(h), "4", "X"});
        // The names are bare here, unlike in alkalmi_jelek(), and the tab key 11 tells the day
        // marks from the amounts of the same name on tab 10.
        for (const std::string& m : sorozat("f0", 720, 750, "ca")) e.kapcsolok.push_back({m, "11", "X"});
        // These are the three ba fields that lap1001() adds to rows 570-572. They must be part of
        // the sheet to be filled, and this list keeps them off the screen.
        e.rejtettek = {"f0570ba", "f0571ba", "f0572ba"};
        e.kettos_tabla = 2;
        // This goes together with kettos_tabla above: the names alone do not say which of the two
        // tables a value belongs to.
        e.kettos = kettos();
        e.atalakit = atalakit1008;
        e.lista_nyitaskor = januar1008;
        // Designated initialisers must follow the order in which the members are declared, so a
        // new hook has to be put in at its declared place.
        e.modul = {.ellenoriz = ellenoriz1008, .kitolt = kitolt1008, .valtozott = valtozott1008,
                   .elhagyta = elhagyta1008};
        return e;
    }();
    return ev;
}

}  // namespace vexo::taxforms
