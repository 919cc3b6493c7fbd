// The eight settings forms as data: pages, fields, masks, year rules, grids and save order.
#include <algorithm>

#include "payroll/reference/berbea.h"
#include "platform/years/evtabla.h"

namespace vexo::payroll {

namespace {

// Masks of the entry formats.
constexpr const char* kPct = "99.99%";        // percent, two decimals
// Needed where 100 percent or more can be entered, as the sick-leave pay rate from 2004: kPct ends
// at 99.99.
constexpr const char* kPct3 = "999.99%";      // percent up to 999.99
constexpr const char* kWhole = "99%";         // whole percent
constexpr const char* kDays = "99";           // days
constexpr const char* kFt3 = "999";           // forints, 3 digits
constexpr const char* kFt4 = "9 999";         // forints, 4 digits
constexpr const char* kFt6 = "999 999";       // forints, 6 digits
constexpr const char* kFt7 = "9 999 999";     // forints, 7 digits
constexpr const char* kFt9 = "999 999 999";   // forints, 9 digits
constexpr const char* kFt10 = "9 999 999 999";  // forints, 10 digits

// A box with `editable` false is shown but takes no entry; show() reports it as ReadOnly unless a
// rule hides it. The mask limits what can be typed, so it must have room for the largest value of
// the field.
SettingsItem box(const char* field, const char* caption, const char* mask, bool editable = true) {
    SettingsItem i;
    i.kind = SettingsItem::Box;
    i.name = field;
    i.caption = caption;
    i.mask = mask;
    i.editable = editable;
    return i;
}

// Takes the item by value and returns the changed copy, so the calls nest in the page lists. The
// item must directly follow the box it belongs to, since setting_caption() borrows the words of
// the box before it.
SettingsItem beside(SettingsItem i) {
    i.beside = true;
    return i;
}

// The rule is asked with the bookkeeping year, not the year of the tables, and show() combines its
// answer with `editable`.
SettingsItem ruled(SettingsItem i, std::function<Show(int)> rule) {
    i.rule = std::move(rule);
    return i;
}

SettingsItem check(const char* field, const char* caption) {
    SettingsItem i;
    i.kind = SettingsItem::Check;
    i.name = field;
    i.caption = caption;
    return i;
}

// For notes and headings, which have no field: the name stays empty and setting_caption() does not
// look at them. With a rule, a note can come and go by year like a box.
SettingsItem text(SettingsItem::Kind kind, const char* caption) {
    SettingsItem i;
    i.kind = kind;
    i.caption = caption;
    return i;
}

// The name is an alias that has to appear in two more places: in the form's `grids`, or show()
// makes it read-only and it has no columns, and in `save_order`, or its table is not opened and it
// has no rows.
SettingsItem grid(const char* alias) {
    SettingsItem i;
    i.kind = SettingsItem::Grid;
    i.name = alias;
    return i;
}

// From 2008 the supplementary tax credit is greyed and the health-service percentage gives way
// to the daily and monthly amounts and the early-retirement contribution.
bool from_2008(int y) { return years::legkozelebbi(y).eu_szolg_napi; }
// The field stays in sight with its stored value but no longer takes entries once the year's flag
// is set.
Show greyed_from_2008(int y) { return from_2008(y) ? Show::ReadOnly : Show::Edit; }
// This rule and the next are opposites drawn from one flag, so a year shows either the percentage
// `euszolgjar` or the fields that took its place, not both.
Show hidden_from_2008(int y) { return from_2008(y) ? Show::Hidden : Show::Edit; }
Show shown_from_2008(int y) { return from_2008(y) ? Show::Edit : Show::Hidden; }

// One layout serves both bracket tables, `szjasav` and `szjasav2`, so a change of columns here
// reaches every form that has them. The fields are lower limit, upper limit, rate and amount; the
// amount column alone does not select its content when entered.
SettingsGrid brackets(const char* alias, const char* heading, const char* rate_header, bool editable = true) {
    return {alias,
            heading,
            {{"tol", "Alsó határ", kFt10}, {"ig", "Felső határ", kFt10}, {"szazalek", rate_header, kWhole},
             {"plussz", "Összeg", kFt10, false}},
            editable};
}

// Every form has this grid. It takes entries by default; `berbea12` passes false and shows it for
// reading.
SettingsGrid family(bool editable = true) {
    return {"csalkedv", "Családi kedvezmény", {{"gysz", "Gyermekek sz.", kFt10}, {"cskedv", "Kedv. (Ft/hó/gy.)", kFt10}}, editable};
}

// The bands of the day stamp: limits of up to four digits and the stamp's value, which does not
// select its content when entered.
SettingsGrid stamps() {
    return {"alkmv",
            "Alkalmi munkavállalók közteherjegy értéke",
            {{"osszegtol", "Alsó határ", kFt4}, {"osszegig", "Felső határ", kFt4}, {"ktjegy", "Közteherjegy", kFt4, false}},
            true};
}

// The START card's rates, which the month of a card holder reads (the record carries them from
// 2004): the forms to 2009 take them under a heading of their own.
SettingsItem start_heading() { return text(SettingsItem::Heading, "START program"); }
// Period 1 gives `start1sz`; any other number gives `start2sz`.
SettingsItem start_box(int period) {
    return period == 1 ? box("start1sz", "START járulék 1. időszak:", kPct) : box("start2sz", "START járulék 2. időszak:", kPct);
}

const char* kMinvalljarNote =
    "Az opciót bejelölve a vállalkozói járulékot a program a minimális járulékalap alapján számolja, ellenkező "
    "esetben a tényleges jövedelemkivét alapján.";

// A form of one window (the years to 2006): its boxes, with the tax brackets and the family
// allowances among them.
SettingsForm one_window(const char* name, int newest, std::vector<SettingsItem> items) {
    // The single page has no caption, so paged() is false. Focus goes to `nyj1`, which the item
    // list passed in must therefore contain, along with grid items for `szjasav` and `csalkedv`,
    // the two grids described here.
    SettingsForm f;
    f.name = name;
    f.newest = newest;
    f.pages = {{"", std::move(items), "nyj1"}};
    f.grids = {brackets("szjasav", "SZJA sávok", "Százalék"), family()};
    // `berbeall` has to come first: BerbeaSession::open() refuses a form whose first opened table
    // is another one. The same order is used for opening, saving and reverting.
    f.save_order = {"berbeall", "szjasav", "csalkedv"};
    return f;
}

// Years up to 2003: one window.
SettingsForm berbeall() {
    // The order of the list is the order of the items on the form. A box whose field is absent
    // from the year's record is hidden by show(), so one list can serve years whose tables differ.
    return one_window("berbeall", 2003,
                {box("nyj1", "Nyugdíjjárulék 1:", kPct), box("nyj2", "Nyugdíjjárulék 2:", kPct),
                 box("nyj3", "Egészségbiztosítási járulék:", kPct), box("tbeb", "Egészségbiztosítási alapba:", kPct),
                 box("tbnyb", "Nyugdíjbiztosítási alapba:", kPct), box("tbszaz", "TB járulék összesen:", kPct),
                 box("mvj", "Munkavállalói járulék:", kPct), box("adojszaz", "Adójóváírás %:", kPct),
                 box("ehonap", "Eü. hozzájárulás (napi):", kFt9), box("aodjmax", "Adójóváírás max. összege:", kFt9),
                 box("ehomax", "Eü. hozzájárulás max. havi:", kFt9),
                 box("magannyak", "Önkéntes ny.pénzt. bef. adókedv.:", kPct), box("maxbsz", "Betegszabadság (nap):", kDays),
                 box("bszszaz", "Bér a betegszabadságra %:", kPct), box("madoi", "Munkaadói járulék:", kPct),
                 box("bj", "Baleseti járulék:", kPct), text(SettingsItem::Heading, "SZJA sávok"), grid("szjasav"),
                 text(SettingsItem::Heading, "Családi kedvezmény"), grid("csalkedv")});
}

// 2004 and 2005: one window.
SettingsForm berbea04() {
    // The 2006 here is the limit for form_year(), not a statement of which years open this form;
    // the form of a year comes from year_tables(). Opened by name for a later year, it reads the
    // tables of 2006.
    return one_window("berbea04", 2006,
                {box("nyj1", "Nyugdíjjárulék 1:", kPct), box("nyj2", "Nyugdíjjárulék 2:", kPct),
                 box("nyj3", "Egészségbiztosítási járulék:", kPct), box("mvj", "Munkavállalói járulék:", kPct),
                 box("nyjfhat", "Ny.jár. fizetés felső határa (napi):", kFt9),
                 box("tbeb", "Egészségbiztosítási alapba:", kPct), box("tbnyb", "Nyugdíjbiztosítási alapba:", kPct),
                 box("tbszaz", "TB járulék összesen:", kPct), box("ehonap", "Eü. hozzájárulás (napi):", kFt9),
                 box("ehomax", "Eü. hozzájárulás max. havi:", kFt9), box("madoi", "Munkaadói járulék:", kPct),
                 box("bj", "Baleseti járulék:", kPct), box("ehoszaz", "Eü. hozzájárulás (százalékos):", kPct),
                 box("szkj", "Szakképzési hozzájárulás:", kPct), box("valljar", "Vállalkozói járulék:", kPct),
                 start_heading(), start_box(1), start_box(2),
                 text(SettingsItem::Heading, "SZJA sávok"), grid("szjasav"),
                 text(SettingsItem::Heading, "Családi kedvezmény"), grid("csalkedv"),
                 box("oeak1", "Osztalékelőleg adókulcsa:", kWhole), box("oak1", "Osztalék adókulcsa 1:", kWhole),
                 box("oak2", "Osztalék adókulcsa 2:", kWhole), box("ingak", "Ingatlan bérbeadás adókulcsa:", kWhole),
                 box("kaodjmax", "Kieg. adójóváírás max. összege:", kFt9), box("adojszaz", "Adójóváírás %:", kPct),
                 box("aodjmax", "Adójóváírás max. összege:", kFt9),
                 box("ajovfh", "Adójóváírás jogosultsági határa:", kFt9),
                 box("kajovfh", "Kieg. adój. jogosultsági határa:", kFt9), box("maxbsz", "Betegszabadság (nap):", kDays),
                 box("bszszaz", "Bér a betegszabadságra %:", kPct3),
                 box("magannyak", "Mv. mnyp.tagdíj kieg. adókedv.:", kPct),
                 box("onknyak", "Önkéntes ny.pénzt. bef. adókedv.:", kPct)});
}

// The first page of the three-page forms to 2009.
SettingsPage employee_page() {
    // Shared by `berbea06`, `berbea07` and `berbea09`: an edit here changes all three. Each call
    // builds a new page, so one form can alter its copy without touching the others.
    return {"Munkavállaló járulékai",
            {box("nyj1", "Nyugdíjjárulék 1:", kPct), box("nyj2", "Nyugdíjjárulék 2:", kPct),
             box("nyj3", "Egyéni egészségbizt. járulék (természetbeli):", kPct), box("mvj", "Munkavállalói járulék:", kPct),
             box("nyjfhat", "Ny.jár. fizetés felső határa (napi):", kFt9),
             box("nyj3p", "Egyéni egészségbizt. járulék (pénzbeli):", kPct),
             check("minvalljar", "A vállalkozói járulék számítása a minimális járulékalap alapján"),
             text(SettingsItem::Note, kMinvalljarNote)},
            "nyj1"};
}

SettingsForm berbea06() {
    SettingsForm f;
    f.name = "berbea06";
    f.newest = 2006;
    // Each page names as its focus a field that is among its own items: `nyj1`, `tbeb` and
    // `minimalber`. Renaming or removing one of these boxes means changing the focus name as well.
    f.pages = {employee_page(),
               {"Munkaadó járulékai",
                {box("tbeb", "Egészségbiztosítási alapba:", kPct), box("tbnyb", "Nyugdíjbiztosítási alapba:", kPct),
                 box("tbszaz", "TB járulék összesen:", kPct), box("ehonap", "Eü. hozzájárulás (napi):", kFt9),
                 box("ehomax", "Eü. hozzájárulás max. havi:", kFt9), box("oehok", "Osztalék EHO-ja:", kPct),
                 box("madoi", "Munkaadói járulék:", kPct), box("bj", "Baleseti járulék:", kPct),
                 box("ehoszaz", "Eü. hozzájárulás (százalékos):", kPct), box("szkj", "Szakképzési hozzájárulás:", kPct),
                 box("valljar", "Vállalkozói járulék:", kPct), box("oehofh", "Osztalék EHO felső határa:", kFt7),
                 text(SettingsItem::Heading, "2006. szeptember 1-től"),
                 box("euszolgjar", "Egészségügyi szolg. járulék:", kPct),
                 box("tbebt", "Egészségbizt. jár. természetbeni:", kPct), box("tbebp", "Egészségbizt. jár. pénzbeli:", kPct),
                 start_heading(), start_box(1), start_box(2)},
                "tbeb"},
               {"SZJA, osztalék, minimálbér",
                {text(SettingsItem::Heading, "SZJA sávok"), grid("szjasav"),
                 text(SettingsItem::Heading, "Családi kedvezmény"), grid("csalkedv"),
                 box("oeak1", "Osztalékelőleg adókulcsa 1:", kWhole), box("oak1", "Osztalék adókulcsa 1:", kWhole),
                 box("oak2", "Osztalék adókulcsa 2:", kWhole), box("ingak", "Ingatlan bérbeadás adókulcsa:", kWhole),
                 box("oak3", "Osztalék adókulcsa 3:", kWhole), box("oeak2", "Osztalékelőleg adókulcsa 2:", kWhole),
                 box("kaodjmax", "Kieg. adójóváírás max. összege:", kFt9), box("adojszaz", "Adójóváírás %:", kPct),
                 box("aodjmax", "Adójóváírás max. összege:", kFt9),
                 box("ajovfh", "Adójóváírás jogosultsági határa:", kFt9),
                 box("kajovfh", "Kieg. adój. jogosultsági határa:", kFt9), box("minimalber", "Minimálbér:", kFt9),
                 box("maxbsz", "Betegszabadság (nap):", kDays), box("bszszaz", "Bér a betegszabadságra %:", kPct3),
                 box("magannyak", "Mv. mnyp.tagdíj kieg. adókedv.:", kPct)},
                "minimalber"}};
    // The description adds columns and a heading to the grid item placed on the third page; the
    // two are joined by the alias alone, so their order does not matter.
    f.grids = {brackets("szjasav", "SZJA sávok", "%"), family()};
    f.save_order = {"berbeall", "szjasav", "csalkedv"};
    return f;
}

// 2007 to 2009: the 2009 form adds the stamp bands and the brackets from July.
SettingsForm berbea07_09(bool with_2009) {
    // Both forms come from one list, and `with_2009` adds two grids to the later one. Each added
    // grid needs its item on a page, its description and its place in the save order, which is why
    // the flag is tested several times below.
    SettingsForm f;
    f.name = with_2009 ? "berbea09" : "berbea07";
    // Both forms take 2009 as their limit, so `berbea07` opened by name for 2009 reads that year's
    // tables, though without the two added grids.
    f.newest = 2009;
    // The page is held in a local variable so that the 2009 grid can still be appended. The rules
    // inside switch single boxes by year: `euszolgjar` gives way to `euszjnapi`, `euszjhavi` and
    // `kkbjarsz`.
    SettingsPage employer{"Munkaadó járulékai",
                          {box("tbnyb", "Nyugdíjbiztosítási alapba:", kPct), box("tbszaz", "TB járulék összesen:", kPct),
                           box("ehonap", "Eü. hozzájárulás (napi):", kFt3),
                           box("ehomax", "Eü. hozzájárulás max. havi:", kFt9), box("oehok", "Osztalék EHO-ja:", kPct),
                           box("madoi", "Munkaadói járulék:", kPct),
                           box("ehoszaz", "Eü. hozzájárulás (százalékos):", kPct),
                           box("szkj", "Szakképzési hozzájárulás:", kPct), box("valljar", "Vállalkozói járulék:", kPct),
                           box("oehofh", "Osztalék EHO felső határa:", kFt7),
                           ruled(box("euszolgjar", "Egészségügyi szolg. járulék:", kPct), hidden_from_2008),
                           box("tbebt", "Egészségbizt. jár. természetbeni:", kPct),
                           box("tbebp", "Egészségbizt. jár. pénzbeli:", kPct),
                           ruled(box("euszjnapi", "Egészségügyi szolg. jár. napi:", kFt4), shown_from_2008),
                           ruled(beside(box("euszjhavi", "havi:", kFt4)), shown_from_2008),
                           ruled(box("kkbjarsz", "Korkedvezmény-biztosítási járulék:", kPct), shown_from_2008),
                           start_heading(), start_box(1), start_box(2)},
                          "tbebt"};
    // Has to run before the pages are put into the form: that step copies them, and an item added
    // to `employer` later would not reach the screen.
    if (with_2009) {
        employer.items.push_back(text(SettingsItem::Heading, "Alkalmi munkavállalók közteherjegy értéke"));
        employer.items.push_back(grid("alkmv"));
    }
    SettingsPage tax{"SZJA, osztalék, minimálbér",
                     {text(SettingsItem::Heading, "SZJA sávok"), grid("szjasav"),
                      text(SettingsItem::Heading, "Családi kedvezmény"), grid("csalkedv"),
                      box("oeak1", "Osztalékelőleg adókulcsa 1:", kWhole), box("oak1", "Osztalék adókulcsa 1:", kWhole),
                      box("oak2", "Osztalék adókulcsa 2:", kWhole), box("ingak", "Ingatlan bérbeadás adókulcsa:", kWhole),
                      box("oak3", "Osztalék adókulcsa 3:", kWhole), box("oeak2", "Osztalékelőleg adókulcsa 2:", kWhole),
                      ruled(box("kaodjmax", "Kieg. adójóváírás max. összege:", kFt6), greyed_from_2008),
                      box("adojszaz", "Adójóváírás %:", kPct), box("aodjmax", "Adójóváírás max. összege:", kFt6),
                      box("ajovfh", "Adójóváírás jogosultsági határa:", kFt9),
                      ruled(box("kajovfh", "Kieg. adój. jogosultsági határa:", kFt9), greyed_from_2008),
                      box("minimalber", "Minimálbér:", kFt9), box("maxbsz", "Betegszabadság (nap):", kDays),
                      box("bszszaz", "Bér a betegszabadságra %:", kPct3),
                      box("magannyak", "Mv. mnyp.tagdíj kieg. adókedv.:", kPct),
                      box("kulonadosz", "Magánsz. különadó százaléka:", kPct)},
                     "minimalber"};
    // The second set of brackets stands at the very end of the tax page, after the boxes, under a
    // heading that tells it from the first.
    if (with_2009) {
        tax.items.push_back(text(SettingsItem::Heading, "SZJA sávok júliustól"));
        tax.items.push_back(grid("szjasav2"));
    }
    f.pages = {employee_page(), employer, tax};
    f.grids = {brackets("szjasav", "SZJA sávok", "%"), family()};
    // Built in steps to keep the order. Without the flag it ends as berbeall, szjasav, csalkedv;
    // with it as berbeall, szjasav, szjasav2, csalkedv, alkmv.
    f.save_order = {"berbeall", "szjasav"};
    if (with_2009) {
        f.grids.push_back(brackets("szjasav2", "SZJA sávok júliustól", "%"));
        f.grids.push_back(stamps());
        f.save_order.push_back("szjasav2");
    }
    f.save_order.push_back("csalkedv");
    if (with_2009) f.save_order.push_back("alkmv");
    return f;
}

// 2010 and 2011: every shown field takes entries (2010 but its read-only kajovfh).
SettingsForm berbea10_11(bool is_2010) {
    // Builds two forms whose lists differ in single items. The differing ones are pushed under `if
    // (is_2010)` at the point where they belong on the page, because the order of pushing is the
    // order on screen.
    SettingsForm f;
    f.name = is_2010 ? "berbea10" : "berbea11";
    // Each form stops at its own year: `berbea10` asked for 2011 reads the tables of 2010.
    f.newest = is_2010 ? 2010 : 2011;
    SettingsPage employee{"Munkavállaló járulékai",
                          {box("nyj1", "Nyugdíjjárulék 1:", kPct), box("nyj2", "Nyugdíjjárulék 2:", kPct),
                           box("nyj3", "Egyéni egészségbizt. járulék (természetbeli):", kPct),
                           box("nyjfhat", "Ny.jár. fizetés felső határa (napi):", kFt9),
                           box("nyj3p", "Egyéni egészségbizt. járulék (pénzbeli):", kPct),
                           box("mepijsz", "Munkaerőpiaci járulék:", kPct)},
                          "nyj1"};
    // The items start empty and are filled below. The focus field `tbebt` is added for both years,
    // so it can be named here already.
    SettingsPage employer{"Munkaadó járulékai", {}, "tbebt"};
    employer.items.push_back(box("tbnyb", "Nyugdíjbiztosítási alapba:", kPct));
    employer.items.push_back(box("tbszaz", "TB járulék összesen:", kPct));
    // 2011 reads the dividends' health contribution too: its form takes it as 2010's does.
    employer.items.push_back(box("oehok", "Osztalék EHO-ja:", kPct));
    employer.items.push_back(box("ehoszaz", "Eü. hozzájárulás (százalékos):", kPct));
    employer.items.push_back(box("szkj", "Szakképzési hozzájárulás:", kPct));
    if (is_2010) employer.items.push_back(box("oehofh", "Osztalék EHO felső határa:", kFt7));
    // The loop variable is a copy of each list element, and the order within the list counts:
    // "havi:" has to follow the daily amount, as it is placed beside it and borrows its caption.
    for (auto i : {box("tbebt", "Egészségbizt. jár. természetbeni:", kPct), box("tbebp", "Egészségbizt. jár. pénzbeli:", kPct),
                   box("euszjnapi", "Egészségügyi szolg. jár. napi:", kFt4), beside(box("euszjhavi", "havi:", kFt4)),
                   box("kkbjarsz", "Korkedvezmény-biztosítási járulék:", kPct),
                   box("tbmepijsz", "Munkaerőpiaci járulék:", kPct)})
        employer.items.push_back(i);
    // The stamp bands belong to 2010 alone. The item here goes with stamps() and the alias `alkmv`
    // in the save order further down; the three have to be changed together.
    if (is_2010) {
        employer.items.push_back(text(SettingsItem::Heading, "Alkalmi munkavállalók közteherjegy értéke"));
        employer.items.push_back(grid("alkmv"));
    }
    SettingsPage tax{"SZJA, osztalék, minimálbér", {}, "minimalber"};
    // The 2011 form has no tax brackets: neither the item, the description nor the table is there,
    // so setting_caption() gives an empty text for `szjasav` when that form is the year's.
    if (is_2010) {
        tax.items.push_back(text(SettingsItem::Heading, "SZJA sávok"));
        tax.items.push_back(grid("szjasav"));
    }
    tax.items.push_back(text(SettingsItem::Heading, "Családi kedvezmény"));
    tax.items.push_back(grid("csalkedv"));
    for (auto i : {box("oeak1", "Osztalékelőleg adókulcsa 1:", kWhole), box("oak1", "Osztalék adókulcsa 1:", kWhole),
                   box("oak2", "Osztalék adókulcsa 2:", kWhole), box("ingak", "Ingatlan bérbeadás adókulcsa:", kWhole),
                   box("oeak2", "Osztalékelőleg adókulcsa 2:", kWhole), box("adojszaz", "Adójóváírás %:", kPct),
                   box("aodjmax", "Adójóváírás max. összege:", kFt6),
                   box("ajovfh", "Adójóváírás jogosultsági határa:", kFt9)})
        tax.items.push_back(i);
    // The one box of this form that takes no entry; the others rely on box()'s default.
    if (is_2010) tax.items.push_back(box("kajovfh", "Kieg. adój. jogosultsági határa:", kFt9, false));
    tax.items.push_back(box("minimalber", "Minimálbér:", kFt9));
    tax.items.push_back(box("maxbsz", "Betegszabadság (nap):", kDays));
    tax.items.push_back(box("bszszaz", "Bér a betegszabadságra %:", kPct3));
    if (is_2010) tax.items.push_back(box("magannyak", "Mv. mnyp.tagdíj kieg. adókedv.:", kPct));
    tax.items.push_back(box("tejadosz", "Természetbeni juttatás adója:", kWhole));
    f.pages = {employee, employer, tax};
    // The family grid is described first here, though the save order puts `szjasav` before it in
    // 2010. Nothing depends on the order of `grids`, since lookups go by alias.
    f.grids = {family()};
    if (is_2010) {
        f.grids.push_back(brackets("szjasav", "SZJA sávok", "%"));
        f.grids.push_back(stamps());
        f.save_order = {"berbeall", "szjasav", "csalkedv", "alkmv"};
    } else {
        // An alias listed here whose table the year names but the folder lacks stops the form from
        // opening, so 2011 lists no more than the two tables it uses.
        f.save_order = {"berbeall", "csalkedv"};
    }
    return f;
}

// 2012 to 2019: a viewer with one value to change, the pension contribution.
SettingsForm berbea12() {
    SettingsForm f;
    f.name = "berbea12";
    // Later bookkeeping years read the tables of 2019, but the two rules below are still asked
    // with the bookkeeping year itself.
    f.newest = 2019;
    // 2019: the percentage EHO gone into the social contribution tax.
    auto not_2019 = [](int y) { return years::legkozelebbi(y).eho_szazalek_nelkul ? Show::Hidden : Show::Edit; };
    // The exact opposite of the rule above, from the same flag: when the percentage box disappears
    // the asterisk and its footnote appear, and the other way round.
    auto only_2019 = [](int y) { return years::legkozelebbi(y).eho_szazalek_nelkul ? Show::Edit : Show::Hidden; };
    // `nyj1` is the one box without a closing false. The focus fields of the other two pages,
    // `tbszaz` and `minimalber`, are read-only, so those pages open on a box that shows its value
    // but takes no entry.
    f.pages = {{"Munkavállaló járulékai",
                {box("nyj1", "Nyugdíjjárulék/mnyp. tagdíj:", kPct),
                 box("nyj3", "Egyéni egészségbizt. járulék (természetbeli):", kPct, false),
                 box("nyjfhat", "Nyugdíjjárulék fizetés felső határa (napi):", kFt9, false),
                 box("nyj3p", "Egyéni egészségbizt. járulék (pénzbeli):", kPct, false),
                 box("mepijsz", "Munkaerőpiaci járulék:", kPct, false)},
                "nyj1"},
               {"Munkaadó járulékai",
                {box("tbszaz", "Szociális hozzájárulási adó:", kPct, false),
                 ruled(box("ehoszaz", "Eü. hozzájárulás (százalékos):", kPct, false), not_2019),
                 box("szkj", "Szakképzési hozzájárulás:", kPct, false),
                 box("euszjnapi", "Egészségügyi szolg. jár. napi:", kFt4, false),
                 beside(box("euszjhavi", "havi:", kFt4, false)),
                 box("kkbjarsz", "Korkedvezmény-biztosítási járulék:", kPct, false),
                 ruled(text(SettingsItem::Note, "*"), only_2019),
                 ruled(text(SettingsItem::Note,
                            "* A szociális hozzájárulási adó mértéke 2019. első félévében 19,5%, második félévében "
                            "17,5%. A program a fent látható beállítástól függetlenül ezekkel az értékekkel számol az "
                            "adott hónapnak megfelelően!"),
                       only_2019)},
                "tbszaz"},
               {"SZJA, osztalék, minimálbér",
                {text(SettingsItem::Heading, "Családi kedvezmény"), grid("csalkedv"),
                 box("oeak1", "Osztalékelőleg adókulcsa:", kWhole, false),
                 box("oak1", "Osztalék adókulcsa:", kWhole, false), box("minimalber", "Minimálbér:", kFt9, false),
                 box("maxbsz", "Betegszabadság (nap):", kDays, false),
                 box("bszszaz", "Bér a betegszabadságra %:", kPct3, false),
                 box("tejadosz", "Természetbeni juttatás adója:", kWhole, false),
                 box("garbermin", "Garantált bérminimum:", kFt9, false)},
                "minimalber"}};
    // The false does two things: show() reports the grid as ReadOnly, and set_cell() refuses a
    // write to it.
    f.grids = {family(false)};
    // `csalkedv` is listed although it cannot be changed, because open() takes the tables to open
    // from this list. Left out, the grid would stand empty; on saving it has no pending change to
    // write.
    f.save_order = {"berbeall", "csalkedv"};
    return f;
}

}  // namespace

// Returns nullptr when the form has no such grid, and callers test for it. The pointer leads into
// `grids`, so it is good as long as the form is neither changed nor destroyed.
const SettingsGrid* SettingsForm::grid(std::string_view alias) const {
    for (const auto& g : grids)
        if (g.alias == alias) return &g;
    return nullptr;
}

const std::vector<SettingsForm>& settings_forms() {
    // Built once, at the first call, and constant afterwards, so sessions may keep references into
    // it. The flags read differently in the two builders: true gives the later form `berbea09` in
    // one and the earlier form `berbea10` in the other.
    static const std::vector<SettingsForm> forms = {berbeall(),          berbea04(),          berbea06(),
                                                    berbea07_09(false),  berbea07_09(true),   berbea10_11(true),
                                                    berbea10_11(false),  berbea12()};
    return forms;
}

// The name must match exactly, letter case included. An unknown name gives nullptr, which
// open_settings() turns into an error.
const SettingsForm* settings_form(std::string_view name) {
    for (const auto& f : settings_forms())
        if (f.name == name) return &f;
    return nullptr;
}

// Holds the year between the first year of the year table and the form's newest. For `berbea11`,
// whose newest is 2011, the year 2014 becomes 2011, and a year before the first one becomes the
// first.
int form_year(const SettingsForm& form, int ev) {
    auto t = year_tables(ev);
    // A year that year_tables() does not know falls back to the form's newest.
    // BerbeaSession::open() still refuses it, since it looks up the bookkeeping year separately.
    int y = t ? t->year : form.newest;
    // std::clamp needs its lower limit not to exceed the upper one, so a form's `newest` must not
    // lie before the first year of the table.
    return std::clamp(y, years::tabla().front().berev, form.newest);
}

}  // namespace vexo::payroll
