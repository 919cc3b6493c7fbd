// The yearly data sheets' screens: captions as the printed sheets of the years give them.
#include "taxforms/adatlap_kepernyok.h"

#include <cctype>
#include <string_view>

namespace vexo::taxforms {

namespace {

using F = AdatlapFajta;

// The grid column of a sheet column: the caption stands in 0, columns a to d in 1 to 4.
size_t oszlop(char betu) { return size_t(1 + (betu - 'a')); }

// The column letter of a field: the first letter after the row's digits ("f01d" d, "f23a1" a,
// "f8011a" a); a field without one ("f130") stands in column a.
char betuje(std::string_view mezo) {
    for (size_t i = 1; i < mezo.size(); ++i)
        if (std::isalpha(static_cast<unsigned char>(mezo[i]))) return mezo[i];
    return 'a';
}

// A row: its caption, then each field under its column.
Sor sor(std::string felirat, std::initializer_list<const char*> mezok) {
    Sor s{t(std::move(felirat))};
    for (const char* f : mezok) {
        while (s.size() < oszlop(betuje(f))) s.push_back(t(""));
        s.push_back(m(f));
    }
    return s;
}

// A caption standing over the column of a field in the row below ("Ebből bér -->").
Sor folott(char betu, std::string felirat) {
    Sor s;
    while (s.size() < oszlop(betu)) s.push_back(t(""));
    s.push_back(t(std::move(felirat)));
    return s;
}

Sor jogosultsag() { return {t("A jogosultság kezdete:"), m("f23a1"), t("vége:"), m("f23a2")}; }

void ad(std::vector<Sor>& s, std::initializer_list<Sor> sorok) { s.insert(s.end(), sorok.begin(), sorok.end()); }

// The payer and the employee, on page 1 of the annual data sheets.
void fejresz(std::vector<Sor>& s) {
    ad(s, {{t("A munkáltató (kifizető) neve:"), m("fmnev")},
           {t("címe:"), m("fmirsz"), m("fmcim")},
           {t("adószáma:"), m("fmadoszam")},
           {t("A dolgozó (tag) neve:"), m("fdnev")},
           {t("adóazonosító jele:"), m("fdadoazon")},
           {t("születési ideje:"), m("fdszulido")},
           {t("születési helye:"), m("fdszulhely")},
           {t("címe:"), m("fdirsz"), m("fdvaros"), m("fdcim")},
           {t("A munkaviszony (tagsági viszony) megszűnésének időpontja:"), m("fdkilepdat")},
           {t("nyugdíjas törzsszáma:"), m("fdnytsz")},
           {t("Tagság esetén magánnyugdíjpénztár azonosítója:"), m("fdmnypkod")},
           {t("Korábbi munkáltatótól, más kifizetőtől származó jövedelem is szerepel az adatlapon"), m("fkmszj")},
           // The lines below take columns of their own: the texts above are wider than the amounts.
           {szakasz()}});
}

// Headings of the sections.
void osszevont(std::vector<Sor>& s) {
    ad(s, {{fejlec("I. AZ ÖSSZEVONT ADÓALAPBA TARTOZÓ JÖVEDELMEK")},
           {t(""), t("a"), t("b"), t("c"), t("d")},
           {t(""), t(""), t("Bevétel"), t("Elszámolható ktg."), t("Adóelőleg alapja")}});
}
void ket_oszlop(std::vector<Sor>& s, const char* cim) { ad(s, {{fejlec(cim)}, {t(""), t("a"), t("b")}}); }
void elkulonult(std::vector<Sor>& s, const char* cim) {
    ad(s, {{fejlec(cim)},
           {t(""), t("a"), t("b"), t("c"), t("d")},
           {t(""), t("Kifizetés bruttó összege"), t("Az adó alapja"), t("Az adóalapot terhelő adó"), t("A levont adó")}});
}
void jegyzet(std::vector<Sor>& s) { ad(s, {{t("FELJEGYZÉSEK:"), m("FFELJEGY")}, {t("KELT:"), m("fkelt")}}); }

// The two pages; the annual data sheet names the first field of each.
Kepernyo ket_lap(std::vector<Sor> a, std::vector<Sor> b, F fajta, const char* elso2, const char* ful1 = "Adatlap I",
                 const char* ful2 = "Adatlap II") {
    const bool eves = fajta == F::Eves;
    return Kepernyo{{Lap{ful1, std::move(a), {}, eves ? "fmnev" : ""}, Lap{ful2, std::move(b), {}, eves ? elso2 : ""}}};
}

// Rows 1-3, 6, 7 and 11 of 2011, which 2012 and 2013 keep.
Sor sor1() { return sor("1. A munkaviszonyból származó bérjövedelem:", {"f01d"}); }
Sor sor2() { return sor("2. A munkaviszonyból származó nem rendszeres bérjövedelem:", {"f02d"}); }
Sor sor3() {
    return sor("3. A munkaviszonyra tekintettel kifizetett adóköteles TB ellátás, ha azt a munkáltató fizette ki:", {"f03d"});
}
Sor sor6() { return sor("6. Más bérjövedelem:", {"f06d"}); }
Sor sor7() { return sor("7. Más nem önálló tevékenységből származó jöv.:", {"f07d"}); }
Sor sor11() { return sor("11. Egyéb jogcímen kapott jövedelem:", {"f11d"}); }
const char* kSor12 =
    "12. Kettős adózást kizáró egyezmény szerint külföldön adóköteles, adóterhet nem viselő járandóságnak nem "
    "minősülő jövedelem:";
const char* kSor13 = "13. Kettős adózást kizáró egyezmény hiányában külföldön is adózott jövedelem:";
const char* kSor14 = R"(14. Összevont adóalapba tartozó jövedelmek összege (az 1-13. sorok "d" oszlopába írtak összesen):)";

// Rows 12 and 13 with their wage part "a" (2011, 2012, and the annual data sheet of 2013).
void sorok_12_13(std::vector<Sor>& s) {
    ad(s, {folott('a', "Ebből bér -->"), sor(kSor12, {"f12a", "f12b", "f12c", "f12d"}), folott('a', "Ebből bér -->"),
           sor(kSor13, {"f13a", "f13b", "f13c", "f13d"})});
}

// Rows 1-11 of 2012, which 2013 keeps.
void sorok_2012_1_11(std::vector<Sor>& s) {
    ad(s, {sor1(), sor2(), sor3(), sor("4. Munkaviszonnyal kapcsolatos költségtérítés:", {"f04a", "f04b", "f04c", "f04d"}),
           sor("5. Külszolgálatért kapott összeg:", {"f05a", "f05b", "f05c", "f05d"}), sor6(), sor7(),
           sor("8. Nem önálló tevékenységgel kapcsolatos költségtérítés*:", {"f08a", "f08b", "f08c", "f08d"}),
           sor("9. Önálló tevékenységből származó bevétel*:", {"f09a", "f09b", "f09c", "f09d"}),
           sor("10. Külföldi kiküldetésért kapott összeg:", {"f10a", "f10b", "f10c", "f10d"}), sor11()});
}

Kepernyo kepernyo_2011(F fajta) {
    const bool eves = fajta == F::Eves;
    std::vector<Sor> a;
    if (eves) fejresz(a);
    osszevont(a);
    ad(a, {sor1(), sor2(), sor3(), sor("4. Munkaviszonnyal kapcsolatos költségtérítés*:", {"f04a", "f04b", "f04c", "f04d"}),
           sor("5. Külszolgálatért kapott összeg:", {"f05b", "f05c", "f05d"}), sor6(), sor7(),
           sor("8. Nem önálló tevékenységgel kapcsolatos költségtérítés*:", {"f08a", "f08b", "f08c", "f08d"}),
           sor("9. Önálló tevékenységből származó bevétel*:", {"f09a", "f09b", "f09c", "f09d"}),
           sor("10. Külföldi kiküldetésért kapott összeg:", {"f10d"}), sor11()});
    sorok_12_13(a);
    ad(a, {sor(kSor14, {"f14d"}), sor(R"(15. Az adóalap-kiegészítés összege (1-13. sorok "d" oszlopának 27%-a):)", {"f15d"}),
           sor("16. Az összevont adóalap (a 14-15. sorok összege):", {"f16d"}),
           sor("17. Nyilatkozat alapján a családi kedvezmény összege**:", {"f17a", "f17d"}),
           sor("18. Az adóelőleg alapja (16. és 17. sorok összege):", {"f18d"}),
           sor(R"(19. A 14. sorból a bérnek minősülő összeg (az 1-6. sorok "d", valamint a 12-13. sorok "a" oszlopába írtak együttesen):)",
               {"f19d"}),
           sor("20. A bérnek minősülő összeg az adóalap-kiegészítés összegével együtt:", {"f20d"}),
           {t(R"(* Adónyilatkozatot adhat, ha az "a" oszlopban 0, 1, 2, 4 értékek valamelyike szerepel)")},
           {t(R"(** Adónyilatkozatot adhat, ha az "a" oszlopban "1" érték szerepel)")}});
    std::vector<Sor> b;
    ket_oszlop(b, "II. A SZEMÉLYI JÖVEDELEMADÓ ELŐLEG ELSZÁMOLÁSA");
    ad(b, {sor("21. Az összevont adóalapba tartozó jövedelmeket terhelő adóelőleg:", {"f21b"}),
           folott('a', "Jogosultsági hónapok száma -->"), sor("22. Adójóváírás (legfeljebb évi 145 200 Ft):", {"f22a", "f22b"}),
           sor("23. Súlyos fogyatékosság miatt levonandó összeg, legfeljebb havonta 3 900 Ft", {"f23b"}), jogosultsag(),
           sor(eves ? "24. Az adóelőleg levonásánál - adóelőleg nyilatkozat alapján - figyelembe vett kedvezmény (22-23. sor) "
                      "összege:"
                    : "24. Az adóelőleg levonásánál - adóelőleg nyilatkozat alapján - figyelembe vett kedvezmény (22-23. sor) "
                      "összege:",
               {"f24b"}),
           sor("25. A levonandó adóelőleg (a 21. sorból a 24. levonása után fennmaradó) összeg:", {"f25b"}),
           sor("26. A ténylegesen levont adóelőleg összege:", {"f26b"})});
    elkulonult(b, "III. ELKÜLÖNÜLTEN ADÓZÓ JÖVEDELMEK");
    ad(b, {sor("27. Árfolyamnyereségből származó jövedelem:", {"f27a", "f27c", "f27d"}),
           sor("28. Osztalék 16%-os adóval terhelt összege:", {"f28a", "f28c", "f28d"}),
           sor("29. Vállalkozásból kivont jövedelem:", {"f29a", "f29b", "f29c", "f29d"}),
           sor("30. A privatizációs lízing jövedelme:", {"f30a", "f30c", "f30d"}),
           sor("31. Az adóalapot terhelő adó összege és tényleges levont adó összege együttesen (27-30. összegei):",
               {"f31b", "f31c", "f31d"}),
           sor("32. A 2011. évi kötelezettség és a levont adó összege:", {"f32b", "f32c", "f32d"}),
           {t(R"((a "b" oszlopba a 18. sor "d" és a 31, 39 és 40. sorok "b" oszlopainak, a "c" oszlopba a 25. sor "b" és a 31. sor "c" oszlopai, a "d" oszlopba a 26. sor "b" és a 31. sor "d" oszlopai összegét kell feltüntetni))")}});
    ket_oszlop(b, "IV. EGYÉB ADATOK");
    ad(b, {sor("33. Az 1. sor összegének megállapításakor levont munkavállalói érdekképviseleti tagdíj:", {"f33b"}),
           sor("34. Az 1. sor összegéből a törthavi összeg:", {"f34b"}), sor("35. A 7. sor összegéből a törthavi összeg:", {"f35b"}),
           folott('b', "A levont 16%-os adó összege -->"), sor("36. A 2011-ben felvett osztalékelőleg:", {"f36a", "f36b"}),
           sor("37. Külföldön megfizetett (12. sorhoz kapcsolódó) jövedelemadó:", {"f37b"}),
           sor("38. Külföldön megfizetett (13. sorhoz kapcsolódó) jövedelemadó:", {"f38b"}),
           sor(eves ? "39. Az adó alól mentesített jövedelem, melyet az éves összes jövedelembe be kell számítani:"
                    : "39. Az adó alól mentesített jövedelem, melyet az összevont adóalapba be kell számítani:",
               {"f39b"})});
    // The annual data sheet has row 40 among the other data, the window under the special tax.
    const Sor sor40 = sor("40. A különadó alapjába beszámító kifizetés, juttatás (bevétel):", {"f40b"});
    if (eves) b.push_back(sor40);
    ket_oszlop(b, "V. A MAGÁNSZEMÉLY JOGVISZONY MEGSZŰNÉSÉHEZ KAPCSOLÓDÓ EGYES JÖVEDELMEIT TERHELŐ KÜLÖNADÓJA");
    if (!eves) b.push_back(sor40);
    ad(b, {sor("41. A különadó összege (a 40. sor összegének 98%-a):", {"f41b"}),
           sor("42. A különadó alapot terhelő ténylegesen levont adó összege:", {"f42b"})});
    jegyzet(b);
    return ket_lap(std::move(a), std::move(b), fajta, "f21b");
}

Kepernyo kepernyo_2012(F fajta) {
    std::vector<Sor> a;
    if (fajta == F::Eves) fejresz(a);
    osszevont(a);
    sorok_2012_1_11(a);
    sorok_12_13(a);
    ad(a, {sor(kSor14, {"f14d"}), folott('a', "(az adóalap kieg. alkalmazás elmaradásának indoka):"),
           sor("15. Az adóalap-kiegészítés alapja:", {"f15a", "f15d"}),
           sor(R"(16. Az adóalap-kiegészítés összege (15. sor "d" oszlopának 27%-a):)", {"f16d"}),
           sor("17. Az összevont adóalap (a 14. és  16. sorok összege):", {"f17d"}),
           sor("18. Nyilatkozat alapján a családi kedvezmény összege:", {"f18a", "f18d"}),
           sor("19. Az adóelőleg alapja (17. és 18. sorok különbözete):", {"f19d"})});
    std::vector<Sor> b;
    ket_oszlop(b, "II. A SZEMÉLYI JÖVEDELEMADÓ ELŐLEG ELSZÁMOLÁSA");
    ad(b, {sor("20. Az összevont adóalapba tartozó jövedelmeket terhelő 16% adóelőleg:", {"f21b"}),
           sor("21. Súlyos fogyatékosság miatt levonandó összeg, legfeljebb havonta 4 650 Ft", {"f23b"}), jogosultsag(),
           sor("22. A levonandó adóelőleg (a 20. sorból a 21. levonása után fennmaradó) összeg:", {"f25b"}),
           sor("23. A ténylegesen levont adóelőleg összege:", {"f26b"})});
    elkulonult(b, "III. ELKÜLÖNÜLTEN ADÓZÓ JÖVEDELMEK");
    ad(b, {sor("24. Árfolyamnyereségből származó jövedelem:", {"f27a", "f27b", "f27c", "f27d"}),
           sor("25. Osztalék 16%-os adóval terhelt összege:", {"f28a", "f28c", "f28d"}),
           sor("26. Vállalkozásból kivont jövedelem:", {"f29a", "f29c", "f29d"}),
           sor("27. A privatizációs lízing jövedelme:", {"f30a", "f30b", "f30c", "f30d"}),
           sor("28. Az adóalapot terhelő adó összege és tényleges levont adó összege együttesen (24-27. összegei):",
               {"f31b", "f31c", "f31d"})});
    ket_oszlop(b, "IV. EGYÉB ADATOK");
    ad(b, {sor("29. Az 1. sor összegének megállapításakor levont munkavállalói érdekképviseleti tagdíj:", {"f33b"}),
           sor("30. Az 1. sor összegéből a törthavi összeg:", {"f34b"}), sor("31. A 7. sor összegéből a törthavi összeg:", {"f35b"}),
           folott('b', "A levont 16%-os adó összege -->"), sor("32. A 2012-ben felvett osztalékelőleg:", {"f36a", "f36b"}),
           sor("33. Külföldön megfizetett (12. sorhoz kapcsolódó) jövedelemadó:", {"f37b"}),
           sor("34. Külföldön megfizetett (13. sorhoz kapcsolódó) jövedelemadó:", {"f38b"}),
           sor("35. Az adó alól mentesített jövedelem, melyet az éves összes jövedelembe be kell számítani:", {"f39b"}),
           folott('a', "Adóalap-kiegészítés alapja -->"),
           sor("36. A munkaviszony jogellenes megszűnésére tekintettel, bírósági ítélet alapján fizetett összeg:",
               {"f22a", "f22b"})});
    ket_oszlop(b, "V. A MAGÁNSZEMÉLY JOGVISZONY MEGSZŰNÉSÉHEZ KAPCSOLÓDÓ EGYES JÖVEDELMEIT TERHELŐ KÜLÖNADÓJA");
    ad(b, {sor("37. A különadó alapjába beszámító kifizetés, juttatás (bevétel):", {"f40b"}),
           sor("38. A különadó összege (a 37. sor összegének 98%-a):", {"f41b"}),
           sor("39. A különadó alapot terhelő ténylegesen levont adó összege:", {"f42b"})});
    jegyzet(b);
    return ket_lap(std::move(a), std::move(b), fajta, "f21b");
}

Kepernyo kepernyo_2013(F fajta) {
    const bool eves = fajta == F::Eves;
    std::vector<Sor> a;
    if (eves) fejresz(a);
    osszevont(a);
    sorok_2012_1_11(a);
    // The annual data sheet keeps rows 12 and 13 of 2012 with their wage part; the window shows
    // them as the earlier payer's sheet of 2013 prints them.
    if (eves)
        sorok_12_13(a);
    else
        ad(a, {sor("12. Kettős adózást kizáró egyezmény szerint külföldön adóköteles jövedelem:", {"f12b", "f12c", "f12d"}),
               sor(kSor13, {"f13b", "f13c", "f13d"})});
    ad(a, {sor(kSor14, {"f14d"}), sor("15. Nyilatkozat alapján a családi kedvezmény összege:", {"f18a", "f18d"}),
           sor("16. Az adóelőleg alapja (14. és 15. sorok különbözete):", {"f19d"})});
    std::vector<Sor> b;
    ket_oszlop(b, "II. A SZEMÉLYI JÖVEDELEMADÓ ELŐLEG ELSZÁMOLÁSA");
    ad(b, {sor("17. Az összevont adóalapba tartozó jövedelmeket terhelő 16% adóelőleg:", {"f21b"}),
           sor(eves ? "18. Az adóelőleg levonásánál a súlyos fogyatékosságra tekintettel figyelembe vett összeg:"
                    : "18. Az adóelőleg levonásánál súlyos fogyatékosságra tekintettel figyelembe vett összeg:",
               {"f23b"}),
           jogosultsag(), sor("19. A levonandó adóelőleg (a 17. sorból a 18. levonása után fennmaradó) összeg:", {"f25b"}),
           sor("20. A ténylegesen levont adóelőleg összege:", {"f26b"})});
    elkulonult(b, "III. ELKÜLÖNÜLTEN ADÓZÓ JÖVEDELMEK");
    ad(b, {sor("21. Árfolyamnyereségből származó jövedelem:", {"f27a", "f27b", "f27c", "f27d"}),
           sor("22. Osztalék 16%-os adóval terhelt összege:", {"f28a", "f28c", "f28d"}),
           sor("23. Vállalkozásból kivont jövedelem:", {"f29a", "f29c", "f29d"}),
           sor("24. A privatizációs lízing jövedelme:", {"f30a", "f30b", "f30c", "f30d"}),
           sor("25. Az adóalapot terhelő adó összege és tényleges levont adó összege együttesen (21-24. összegei):",
               {"f31a", "f31b", "f31c", "f31d"})});
    ket_oszlop(b, "IV. EGYÉB ADATOK");
    ad(b, {sor("26. Az 1. sor összegének megállapításakor levont munkavállalói érdekképviseleti tagdíj:", {"f33b"}),
           folott('b', "A levont 16%-os adó összege -->"), sor("27. A 2013-ban felvett osztalékelőleg:", {"f36a", "f36b"}),
           sor("28. Külföldön megfizetett (12. sorhoz kapcsolódó) jövedelemadó:", {"f37b"}),
           sor("29. Külföldön megfizetett (13. sorhoz kapcsolódó) jövedelemadó:", {"f38b"}),
           sor("30. Az adó alól mentesített jövedelem, melyet az éves összes jövedelembe be kell számítani:", {"f39b"})});
    jegyzet(b);
    return ket_lap(std::move(a), std::move(b), fajta, "f21b");
}

Kepernyo kepernyo_2014(F fajta) {
    const bool eves = fajta == F::Eves;
    std::vector<Sor> a;
    if (eves) fejresz(a);
    osszevont(a);
    ad(a, {sor1(), sor("2. Munkaviszonnyal kapcsolatos költségtérítés:", {"f04a", "f04b", "f04c", "f04d"}),
           sor("3. Külszolgálatért kapott összeg:", {"f05a", "f05b", "f05c", "f05d"}), sor("4. Más bérjövedelem:", {"f06d"}),
           sor("5. Más nem önálló tevékenységből származó jöv.:", {"f07d"}),
           sor("6. Nem önálló tevékenységgel kapcsolatos költségtérítés:", {"f08a", "f08b", "f08c", "f08d"}),
           sor("7. Önálló tevékenységből származó jövedelem:", {"f09a", "f09b", "f09c", "f09d"}),
           sor("13. Egyéb jogcímen kapott jövedelem:", {"f11d"}),
           sor("15. Kettős adóztatást kizáró egyezmény alapján külföldön adózott, de a külföldön megfizetett adó "
               "beszámításával belföldön is adóköteles jövedelem:",
               {"f12b", "f12c", "f12d"}),
           sor("16. Kettős adózást kizáró egyezmény hiányában külföldön is adózott jövedelem:", {"f13b", "f13c", "f13d"}),
           sor(R"(17. Összevont adóalapba tartozó jövedelmek összege (az 1-16. sorok "d" oszlopába írtak összesen):)", {"f14d"}),
           sor("21. Nyilatkozat alapján érvényesített családi kedvezmény összege:", {"f18a", "f18d"}),
           sor("22. A családi kedvezménnyel csökkentett összevont adóalap összege (17. és 21. sorok különbözete):", {"f19d"}),
           {fejlec("II. A CSALÁDI JÁRULÉKKEDVEZMÉNNYEL KAPCSOLATOS ADATOK")},
           {t(""), t(""), t("b")},
           sor("600. Természetbeni egészségbiztosítási járulékból érvényesített összeg:", {"f600b"}),
           sor("601. Pénzbeli egészségbiztosítási járulékból érvényesített összeg:", {"f601b"}),
           sor("602. Nyugdíjjárulékból érvényesített összeg:", {"f602b"}),
           sor("603. A családi járulékkedvezmény ténylegesen érvényesített összege (600-602. sorok összege):", {"f603b"})});
    std::vector<Sor> b;
    ket_oszlop(b, "III. A SZEMÉLYI JÖVEDELEMADÓ ELŐLEG ELSZÁMOLÁSA");
    ad(b, {sor("29. Az összevont adóalapba tartozó jövedelmeket terhelő 16% adóelőleg (22. sor összege * 0,16):", {"f21b"}),
           sor("34. Az adóelőleg levonásánál a súlyos fogyatékosságra tekintettel nyilatkozat alapján figyelembe vett "
               "összeg:",
               {"f23b"}),
           jogosultsag(),
           sor("38. Az összevont adóalapot terhelő, kedvezményekkel csökkentett adó (a 29. és a 34. sor különbözete):",
               {"f25b"}),
           sor("55. A ténylegesen levont adóelőleg összege:", {"f26b"})});
    elkulonult(b, "IV. ELKÜLÖNÜLTEN ADÓZÓ JÖVEDELMEK");
    const Sor sor168 = sor("168. A privatizációs lízing jövedelme és adója:", {"f30a", "f30b", "f30c", "f30d"});
    ad(b, {sor("165. Árfolyamnyereségből származó jöv. és adója:", {"f27a", "f27b", "f27c", "f27d"}),
           sor("167. Osztalék címén megszerzett jövedelem és adója:", {"f28a", "f28b", "f28c", "f28d"})});
    // The annual data sheet has line 173 with its tax base "b", before line 168.
    if (eves)
        ad(b, {sor("173. Vállalkozásból kivont jövedelem és adója:", {"f29a", "f29b", "f29c", "f29d"}), sor168});
    else
        ad(b, {sor168, sor("173. Vállalkozásból kivont jövedelem és adója:", {"f29a", "f29c", "f29d"})});
    b.push_back(sor("176. A külön adózó jövedelmek és adójuk:", {"f31a", "f31b", "f31c", "f31d"}));
    const Sor sor26 = sor("26. Külföldön megfizetett (15. sorhoz kapcsolódó) jövedelemadó:", {"f37b"});
    const Sor sor27 = sor("27. Külföldön megfizetett (16. sorhoz kapcsolódó) jövedelemadó:", {"f38b"});
    const Sor sor41 = sor("41. Az 1. sor összegének megállapításakor levont munkavállalói érdekképviseleti tagdíj:", {"f33b"});
    const Sor fol42 = folott('b', "A levont adó összege -->");
    const Sor sor42 = sor("42. A 2014-ben felvett osztalékelőleg:", {"f36a", "f36b"});
    // The window numbers this heading "IV." a second time; the annual data sheet "V.", after IV.
    ket_oszlop(b, eves ? "V. EGYÉB ADATOK" : "IV. EGYÉB ADATOK");
    if (eves)
        ad(b, {sor41, fol42, sor42, sor26, sor27});
    else
        ad(b, {sor26, sor27, sor41, fol42, sor42});
    b.push_back(sor("44. A kettős adóztatást kizáró egyezmény szerint belföldön az adó alól mentesített jövedelem:", {"f39b"}));
    jegyzet(b);
    return ket_lap(std::move(a), std::move(b), fajta, "f21b");
}

// The sheet up to 2009: its rows are those of the 2009 sheet whatever the year.
Kepernyo kepernyo_2009() {
    std::vector<Sor> a;
    fejresz(a);
    osszevont(a);
    ad(a, {folott('a', "Törthavi összeg ->"), sor("1. A munkaviszonyból származó bérjövedelem:", {"f001a", "f001d"}),
           sor("2. A munkaviszonyból származó nem rendszeres bérjövedelem:", {"f002d"}),
           sor("3. A munkaviszonyra tekintettel kifizetett adóköteles TB ellátás, ha azt a munkáltató fizette ki:",
               {"f003b", "f003c", "f003d"}),
           sor("4. Munkaviszonnyal kapcsolatos költségtérítés:", {"f004b", "f004c", "f004d"}),
           sor("5. Külszolgálatért kapott összeg:", {"f005d"}), folott('a', "Törthavi összeg ->"),
           sor("6. Más bérjövedelem:", {"f006a", "f006d"}),
           sor("7. Más nem önálló tevékenységből származó jöv.:", {"f007b", "f007c", "f007d"}),
           sor("8. Nem önálló tevékenységgel kapcsolatos költségtérítés:", {"f008d"}),
           {t("9. A 2009-ben kapott, törvényben meghatározott és az állami végkielégítésnek a 2009. évi jövedelem "
              "összevonásánál figyelembe vett része:"),
            m("f008a1"), t("<-- Hónapok száma"), t(""), m("f009d")},
           sor("10. Önálló tevékenységből származó bevétel:", {"f010b", "f010c", "f010d"}),
           sor("11. Nyugdíj (nyugdíjban részesülőt megillető bal. jár.):", {"f8011a", "f8011d"}),
           sor("12. GYES, GYET", {"f8012a", "f8012d"}),
           sor("13. Külföldön is adóköteles adóterhet nem viselő jár.:", {"f8013a", "f8013d"}),
           sor("14. Egyéb adóterhet nem viselő járandóság:", {"f8014a", "f8014d"}),
           folott('a', "Ebből a magánsz. nyil. alapján figyelembe vett összeg -->"),
           sor("15. Adóterhet nem viselő járandóságok együttesen:", {"f011a", "f011d"}),
           sor("16. Külföldi kiküldetésért kapott összeg:", {"f012b", "f012c", "f012d"}),
           sor("17. Egyéb jogcímen kapott jövedelem:", {"f013d"}), folott('a', "Ebből bér -->"),
           sor("18. Kettős adózást kizáró egyezmény szerint külföldön adóköteles, adóterhet nem viselő járandóságnak nem "
               "minősülő jövedelem:",
               {"f014a", "f014b", "f014c", "f014d"}),
           folott('a', "Ebből bér -->"),
           sor("19. Kettős adózást kizáró egyezmény hiányában külföldön is adózott jövedelem:",
               {"f015a", "f015b", "f015c", "f015d"})});
    std::vector<Sor> b;
    ket_oszlop(b, "II. LEVONT ADÓELŐLEG");
    ad(b, {folott('a', "ebből a végkielégítés (9. sor) 2009-re eső adóelőlege -->"),
           sor("20. A levont adóelőleg összege:", {"f116a", "f116b"})});
    ket_oszlop(b, "III. A MUNKÁLTATÓ ÁLTAL AZ ADÓELŐLEG LEVONÁSÁNÁL FIGYELEMBE VETT KEDVEZMÉNYEK");
    ad(b, {folott('a', "Jogosultsági hónapok száma -->"),
           sor("21. Adójóváírás (legfeljebb évi 136 080 Ft):", {"f117a", "f117b"}),
           sor(R"(22. Adóterhet nem viselő járandóságok (15. sor "d" oszlopa) adótábla szerinti adója:)", {"f118b"}),
           sor("23. Súlyos fogyatékosság miatt levonandó összeg, legfeljebb havonta 3 575 Ft", {"f119b"}),
           {t("A jogosultság kezdete:"), m("f119a1"), t("vége:"), m("f119a2")},
           sor("24. A magánnyugdíjpénztári tagdíjat kiegészítő befizetés 30%-a:", {"f120b"}),
           sor("25. Családi kedvezmény eltartottak után:", {"f121b"})});
    elkulonult(b, "IV. KÜLÖN ADÓZÓ JÖVEDELMEK");
    ad(b, {sor("26. Ingatlanbérbeadásból származó jöv. (bevétel):", {"f122a", "f122c", "f122d"}),
           sor("27. Életjáradékból származó jövedelem:", {"f123a", "f123b", "f123c", "f123d"}),
           sor("28. Árfolyamnyereségből származó jövedelem:", {"f124a", "f124c", "f124d"}),
           sor("29. Osztalék 10%-os (EU tagállam tőzsde):", {"f125a", "f125c", "f125d"}),
           sor("30. Osztalék 25%-os adóval terhelt összege:", {"f126a", "f126c", "f126d"}),
           sor("31. Osztalék 10%-os adóval terhelt összege az elengedett tagi kölcsön után:", {"f127a", "f127b", "f127c", "f127d"}),
           sor("32. Vállalkozásból kivont jövedelem:", {"f128a", "f128c", "f128d"}),
           sor("33. A privatizációs lízing jövedelme:", {"f129a", "f129c", "f129d"}),
           sor("34. Egyéb forrásadós jöv.:", {"f130a", "f130c"}), {t("A jövedelem megnevezése -->"), m("f130")},
           sor("35. Az adóalapot terhelő adó összege és tényleges levont adó összege együttesen (26-34. összegei):",
               {"f131c", "f131d"})});
    ket_oszlop(b, "V. EGYÉB ADATOK");
    ad(b, {sor("36. A 2009-ben kapott, törvényben meghatározott és az állami végkielégítés következő évre (évekre) átvitt "
               "része:",
               {"f132b"}),
           {t("Hónapok száma -->"), m("f132a1")},
           {t("Az átvitt részre jutó adóelőleg összege -->"), m("f132a2")},
           sor("37. Az 1. sor összegének megállapításakor levont munkavállalói érdekképviseleti tagdíj:", {"f133b"}),
           folott('a', "A levont10 és/vagy 25%-os adó összege -->"),
           sor("38. A 2009-ben felvett osztalékelőleg:", {"f134a", "f134b"}),
           sor("39. Külföldön megfizetett (18. sorhoz kapcsolódó) jövedelemadó:", {"f135b"}),
           sor("40. Külföldön megfizetett (19. sorhoz kapcsolódó) jövedelemadó:", {"f136b"}),
           sor("41. Az önkéntes kölcsönös nyugdíjpénztárba befizetett munkáltatói hozzájárulás 1.sor összegében figyelembe "
               "vett része",
               {"f137b"}),
           sor("42. Az önkéntes kölcsönös egészség és/vagy önsegélyező pénztárba befizetett munkáltatói hozzájárulás 1.sor "
               "összegében figyelembe vett része",
               {"f138b"}),
           sor("43. A foglalkoztatói nyugdíjszolgáltató intézménybe befizetett munkáltatói hozzájárulás 1. sor összegében "
               "figyelembe vett része",
               {"f139b"})});
    jegyzet(b);
    return ket_lap(std::move(a), std::move(b), F::Eves, "f116a", "Adatlap I.", "Adatlap II.");
}

}  // namespace

namespace {

// The screens of each family of sheets, by the family's year, and the fields its annual sheet
// alone has.
struct CsaladKepernyoi {
    int ev;
    Kepernyo (*kepernyo)(AdatlapFajta);
    std::vector<std::string> csak_eves;
};

const std::vector<CsaladKepernyoi>& csaladok() {
    static const std::vector<CsaladKepernyoi> c = {
        {2009, [](AdatlapFajta fajta) { return fajta == F::Eves ? kepernyo_2009() : Kepernyo{}; }, {}},
        {2011, kepernyo_2011, {}},
        {2012, kepernyo_2012, {}},
        {2013, kepernyo_2013, {"f12a", "f13a"}},
        {2014, kepernyo_2014, {"f29b"}},
    };
    return c;
}

const CsaladKepernyoi* csaladja(int ev) {
    for (const CsaladKepernyoi& c : csaladok())
        if (c.ev == ev) return &c;
    return nullptr;
}

}  // namespace

Kepernyo adatlap_kepernyo(int ev, AdatlapFajta fajta) {
    const CsaladKepernyoi* c = csaladja(ev);
    return c ? c->kepernyo(fajta) : Kepernyo{};
}

const std::vector<std::string>& csak_eves_adatlapon(int ev) {
    static const std::vector<std::string> ures;
    const CsaladKepernyoi* c = csaladja(ev);
    return c ? c->csak_eves : ures;
}

}  // namespace vexo::taxforms
