"""Words that give a state away in its own clues and zany pairs.

The checker already finds the state's name and the derivatives listed in its source file. This
table adds the other forms a player links to the state at once:

  name      the name in another form: stems, demonyms, short forms, spellings of the word the
            name comes from
  namesake  the person, people or place the state is named after
  team      famous teams, races and schools whose names carry the state's name or demonym
  nickname  demonyms taken from the state's nickname ("Hoosier", "Buckeye"); they are the fact
            itself in a clue that states a symbol (nickname, motto, song, state bird ...), and
            a giveaway anywhere else

A term matches case-insensitively as a whole word, with an optional plural or possessive ending
(s, es, 's); a term ending in "*" matches every word that begins with it. Blanks in a term match
any run of blanks or hyphens.
"""

import re

NAME, NAMESAKE, TEAM, NICKNAME = "name", "namesake", "team", "nickname"


def term_pattern(term):
    """A term of the table as a whole-word, case-insensitive pattern, as described above."""
    stem_only = term.endswith("*")
    body = term.rstrip("*")
    parts = [re.escape(p) for p in re.split(r"[ -]+", body)]
    core = r"[\s-]+".join(parts).replace("'", "['\u2019]?")
    tail = r"[A-Za-z']*" if stem_only else r"(?:'s|s|es)?"
    return re.compile(r"(?<![A-Za-z])" + core + tail + r"(?![A-Za-z])", re.I)

# state number -> [(term, kind, why)]
TERMS = {
    1: [("Alaskan*", NAME, "demonym"), ("Alyeska", NAME, "the Aleut word the name comes from"),
        ("Alaxsxaq", NAME, "the Aleut word the name comes from")],
    2: [("Connecticuter", NAME, "demonym"), ("Quinnehtukqut", NAME, "the Mohegan word the name comes from"),
        ("Nutmegger", NICKNAME, "demonym from 'the Nutmeg State'"),
        ("UConn", TEAM, "the state university and its famous teams")],
    3: [("Illinoisan*", NAME, "demonym"), ("Illini*", NAMESAKE, "the Illinois peoples the state is named after"),
        ("Illiniwek", NAMESAKE, "the Illinois peoples the state is named after")],
    4: [("Delawarean*", NAME, "demonym"), ("Delawarian*", NAME, "demonym"),
        ("De La Warr", NAMESAKE, "Lord De La Warr, after whom the bay, the river and the state are named"),
        ("La Warr", NAMESAKE, "Lord De La Warr")],
    5: [("Alabamian*", NAME, "demonym"), ("Alabaman*", NAME, "demonym"),
        ("Alibamu", NAMESAKE, "the Alabama people the state is named after"),
        ("Bama", TEAM, "short form of the name, cheered for the university's teams")],
    6: [("Mainer", NAME, "demonym"), ("Mainiac", NAME, "demonym")],
    7: [("Massachusett", NAMESAKE, "the Massachusett people the state is named after"),
        ("Bay Stater", NICKNAME, "demonym from 'the Bay State'"), ("UMass", TEAM, "the state university")],
    8: [("Arizonan*", NAME, "demonym"), ("Arizonian*", NAME, "demonym"), ("Arizonac", NAME, "old place name the name comes from"),
        ("Zonie", NAME, "nickname of Arizonans")],
    9: [("Floridian*", NAME, "demonym"), ("Floridan*", NAME, "demonym")],
    10: [("Arkansan*", NAME, "demonym"), ("Arkansawyer", NAME, "demonym"), ("Arkie", NAME, "demonym"),
         ("Akansea", NAMESAKE, "the name of the Quapaw people the state is named after"),
         ("Akansa", NAMESAKE, "the name of the Quapaw people the state is named after")],
    11: [("Iowan*", NAME, "demonym"), ("Ioway", NAMESAKE, "the Ioway people the state is named after")],
    12: [("Coloradan*", NAME, "demonym"), ("Coloradoan*", NAME, "demonym")],
    13: [("Indian*", NAME, "the name means 'land of the Indians'; 'Indians' is the name's stem"),
         ("Indy", TEAM, "the Indy 500 and short form of the capital's name"),
         ("Hoosier", NICKNAME, "demonym from 'the Hoosier State'")],
    14: [("Georgian*", NAME, "demonym"), ("King George", NAMESAKE, "King George II, after whom it is named"),
         ("George II", NAMESAKE, "King George II, after whom it is named")],
    15: [("Michigander", NAME, "demonym"), ("Michiganian", NAME, "demonym"), ("Yooper", NAME, "demonym of the Upper Peninsula"),
         ("Mishigami", NAME, "the Ojibwe word the name comes from"),
         ("Wolverine", NICKNAME, "demonym from 'the Wolverine State', the university's teams")],
    16: [("Minnesotan*", NAME, "demonym"), ("Mni Sota", NAME, "the Dakota words the name comes from"),
         ("Gopher", NICKNAME, "from 'the Gopher State', the university's Golden Gophers")],
    17: [("Kentuckian*", NAME, "demonym"), ("KFC", TEAM, "Kentucky Fried Chicken")],
    18: [("Californian*", NAME, "demonym"), ("Calafia", NAMESAKE, "the queen of the story the name comes from"),
         ("Cali", NAME, "short form of the name")],
    19: [("Hawaiian*", NAME, "the name's adjective"), ("Hawai'i", NAME, "the name in its Hawaiian spelling"),
         ("Hawaiki", NAMESAKE, "the homeland of the legends the name comes from")],
    20: [("Hampshire", NAMESAKE, "the English county it is named after"), ("New Hampshirite", NAME, "demonym"),
         ("Granite Stater", NICKNAME, "demonym from 'the Granite State'")],
    21: [("Jersey", NAMESAKE, "the island of Jersey it is named after; 'Jersey' alone is a short form of the name"),
         ("Jerseyan", NAME, "demonym")],
    22: [("Louisianian*", NAME, "demonym"), ("Louisianan*", NAME, "demonym"),
         ("Louis XIV", NAMESAKE, "King Louis XIV, after whom it is named"),
         ("King Louis", NAMESAKE, "King Louis XIV, after whom it is named"),
         ("Louisiane", NAME, "the French name")],
    23: [("Kansan*", NAME, "demonym"), ("Kansa", NAMESAKE, "the Kansa (Kaw) people the state is named after"),
         ("Kaw", NAMESAKE, "the Kaw (Kansa) people the state is named after"),
         ("Jayhawk*", NICKNAME, "demonym, the university's Jayhawks")],
    24: [("Mississippian*", NAME, "demonym"), ("Ole Miss", TEAM, "the state university"),
         ("Misi-ziibi", NAME, "the Ojibwe words the name comes from")],
    25: [("Oklahoman*", NAME, "demonym"), ("Okie", NAME, "demonym"), ("OKC", TEAM, "the capital's short name, its team"),
         ("Okla humma", NAME, "the Choctaw words the name comes from"),
         ("Sooner", NICKNAME, "demonym from 'the Sooner State', the university's Sooners")],
    26: [("New Yorker", NAME, "demonym"), ("York", NAMESAKE, "the Duke of York, after whom it is named"),
         ("NYC", NAME, "short form of the name"), ("NY", NAME, "short form of the name")],
    27: [("Mexico", NAME, "the name less 'New'"), ("Mexican*", NAME, "the name's adjective less 'New'"),
         ("New Mexican*", NAME, "demonym")],
    28: [("Oregonian*", NAME, "demonym")],
    29: [("Tennessean*", NAME, "demonym"), ("Tanasi", NAMESAKE, "the Cherokee town the name comes from"),
         ("Vols", NICKNAME, "the university's Volunteers, from 'the Volunteer State'")],
    30: [("Idahoan*", NAME, "demonym")],
    31: [("Missourian*", NAME, "demonym"), ("Mizzou", TEAM, "the state university")],
    32: [("Ohioan*", NAME, "demonym"), ("Ohiiyo", NAME, "the Seneca word the name comes from"),
         ("Buckeye", NICKNAME, "demonym from 'the Buckeye State', the university's Buckeyes")],
    33: [("Washingtonian*", NAME, "demonym")],
    34: [("Texan*", NAME, "demonym"), ("Texian*", NAME, "demonym"), ("Tex", NAME, "short form of the name, as in Tex-Mex"),
         ("Tejas", NAME, "the Caddo word the name comes from"), ("Tejano*", NAME, "demonym")],
    35: [("Wisconsinite*", NAME, "demonym"), ("Ouisconsin", NAME, "the old French spelling of the name"),
         ("Meskousing", NAME, "the old spelling of the name"),
         ("Cheesehead", NAME, "nickname of its people"),
         ("Badger", NICKNAME, "demonym from 'the Badger State', the university's Badgers")],
    36: [("Marylander*", NAME, "demonym"), ("Henrietta Maria", NAMESAKE, "the queen it is named after"),
         ("Maria", NAMESAKE, "Queen Henrietta Maria, after whom it is named"),
         ("Mary", NAMESAKE, "Queen Henrietta Maria, called Queen Mary in England; the name's first part")],
    37: [("Carolina", NAME, "half of the name, shared by both Carolinas"), ("Carolinian*", NAME, "demonym"),
         ("Carolus", NAMESAKE, "the Latin name of King Charles I, after whom the Carolinas are named"),
         ("Tar Heel", NICKNAME, "demonym from 'the Tar Heel State', the university's Tar Heels")],
    38: [("Montanan*", NAME, "demonym")],
    39: [("Carolina", NAME, "half of the name, shared by both Carolinas"), ("Carolinian*", NAME, "demonym"),
         ("Carolus", NAMESAKE, "the Latin name of King Charles I, after whom the Carolinas are named")],
    40: [("Virginian*", NAME, "demonym"), ("Virgin Queen", NAMESAKE, "Queen Elizabeth I, after whom it is named"),
         ("Virgin", NAMESAKE, "the Virgin Queen, Elizabeth I, after whom it is named"),
         ("West Virginia", NAME, "carries the whole name")],
    41: [("Nevadan*", NAME, "demonym"), ("Nevadian*", NAME, "demonym")],
    42: [("Nebraskan*", NAME, "demonym"), ("Nibthaska", NAME, "the Otoe word the name comes from"),
         ("Husker", NICKNAME, "the university's Cornhuskers, from 'the Cornhusker State'")],
    43: [("Ute", NAMESAKE, "the Ute people the state is named after"), ("Utahn*", NAME, "demonym"),
         ("Utahan*", NAME, "demonym")],
    44: [("Pennsylvanian*", NAME, "demonym"), ("Penn", NAMESAKE, "the Penn family, after whom it is named"),
         ("Sylvania", NAME, "the name's second half")],
    45: [("Wyomingite*", NAME, "demonym")],
    46: [("Rhode Islander*", NAME, "demonym"), ("Rhody", NAME, "the nickname 'Little Rhody'"),
         ("Rhodes", NAMESAKE, "the Greek island the name is said to come from"),
         ("Rhode", NAME, "half of the name"), ("Roode", NAME, "the Dutch word the name is said to come from")],
    47: [("Vermonter*", NAME, "demonym"), ("Vert Mont", NAME, "the French words the name comes from"),
         ("Verd Mont", NAME, "the French words the name comes from")],
    48: [("Dakota", NAMESAKE, "the Dakota people both Dakotas are named after"), ("Dakotan*", NAME, "demonym")],
    49: [("Virginia", NAME, "the name less 'West', shared with Virginia"), ("Virginian*", NAME, "demonym"),
         ("Virgin Queen", NAMESAKE, "Queen Elizabeth I, after whom Virginia was named"),
         ("Mountaineer", NICKNAME, "demonym, the university's Mountaineers")],
    50: [("Dakota", NAMESAKE, "the Dakota people both Dakotas are named after"), ("Dakotan*", NAME, "demonym")],
}
