# SPDX-License-Identifier: MIT
"""The learning cards' content: every deck's cards, what each card shows and what it says.

Shared by the art (tools/art/cards.py), the speech (make_speech.py) and the scenes
(tools/scenes/cards.py), so a card's picture, clip and scene entry always agree.
Arabic texts carry their vowel marks where the synthesizer needs them to say the word right; the
pictures draw the same words without marks.
"""

# English letters: (letter, spoken letter name, companion picture, companion word)
EN_LETTERS = [
    ("A", "ay", "apple", "apple"), ("B", "bee", "ball", "ball"), ("C", "see", "cat", "cat"),
    ("D", "dee", "dog", "dog"), ("E", "ee", "egg", "egg"), ("F", "eff", "fish", "fish"),
    ("G", "jee", "grapes", "grapes"), ("H", "aych", "hat", "hat"), ("I", "eye", "icecream", "ice cream"),
    ("J", "jay", "juice", "juice"), ("K", "kay", "kite", "kite"), ("L", "el", "lemon", "lemon"),
    ("M", "em", "moon", "moon"), ("N", "en", "nest", "nest"), ("O", "oh", "orange", "orange"),
    ("P", "pee", "pear", "pear"), ("Q", "cue", "queen", "queen"), ("R", "are", "rainbow", "rainbow"),
    ("S", "ess", "sun", "sun"), ("T", "tee", "tree", "tree"), ("U", "you", "umbrella", "umbrella"),
    ("V", "vee", "van", "van"), ("W", "double you", "watermelon", "watermelon"), ("X", "ex", "xylophone", "xylophone"),
    ("Y", "why", "yoyo", "yo-yo"), ("Z", "zee", "zebra", "zebra"),
]

# Arabic letters in alphabet order: (letter, spoken name, companion picture, word shown, word spoken)
AR_LETTERS = [
    ("\u0623", "أَلِف", "rabbit", "أرنب", "أَرْنَب"),
    ("\u0628", "بَاء", "duck", "بطة", "بَطَّة"),
    ("\u062a", "تَاء", "apple", "تفاحة", "تُفَّاحَة"),
    ("\u062b", "ثَاء", "fox", "ثعلب", "ثَعْلَب"),
    ("\u062c", "جِيم", "camel", "جمل", "جَمَل"),
    ("\u062d", "حَاء", "horse", "حصان", "حِصَان"),
    ("\u062e", "خَاء", "sheep", "خروف", "خَرُوف"),
    ("\u062f", "دَال", "bear", "دب", "دُبّ"),
    ("\u0630", "ذَال", "corn", "ذرة", "ذُرَة"),
    ("\u0631", "رَاء", "feather", "ريشة", "رِيشَة"),
    ("\u0632", "زَايْ", "giraffe", "زرافة", "زَرَافَة"),
    ("\u0633", "سِين", "fish", "سمكة", "سَمَكَة"),
    ("\u0634", "شِين", "sun", "شمس", "شَمْس"),
    ("\u0635", "صَاد", "chick", "صوص", "صُوص"),
    ("\u0636", "ضَاد", "frog", "ضفدع", "ضِفْدَع"),
    ("\u0637", "طَاء", "plane", "طائرة", "طَائِرَة"),
    ("\u0638", "ظَاء", "envelope", "ظرف", "ظَرْف"),
    ("\u0639", "عَيْن", "grapes", "عنب", "عِنَب"),
    ("\u063a", "غَيْن", "cloud", "غيمة", "غَيْمَة"),
    ("\u0641", "فَاء", "elephant", "فيل", "فِيل"),
    ("\u0642", "قَاف", "moon", "قمر", "قَمَر"),
    ("\u0643", "كَاف", "ball", "كرة", "كُرَة"),
    ("\u0644", "لَام", "lemon", "ليمون", "لَيْمُون"),
    ("\u0645", "مِيم", "banana", "موز", "مَوْز"),
    ("\u0646", "نُون", "star", "نجمة", "نَجْمَة"),
    ("\u0647", "هَاء", "gift", "هدية", "هَدِيَّة"),
    ("\u0648", "وَاو", "flower", "وردة", "وَرْدَة"),
    ("\u064a", "يَاء", "hand", "يد", "يَد"),
]
# Letters that never join the letter after them: they have no initial or medial form.
AR_RIGHT_JOINING = set("\u0623\u0627\u062f\u0630\u0631\u0632\u0648")

# Numbers: (value, English word, picture counted, English count words,
#           Arabic-Indic digits, Arabic name spoken, Arabic count shown, Arabic count spoken)
NUMBERS = [
    (1, "one", "apple", "one apple", "١", "وَاحِد", "تفاحة واحدة", "تُفَّاحَةٌ وَاحِدَة"),
    (2, "two", "ball", "two balls", "٢", "اِثْنَان", "كرتان", "كُرَتَان"),
    (3, "three", "star", "three stars", "٣", "ثَلَاثَة", "ثلاث نجمات", "ثَلَاثُ نَجَمَات"),
    (4, "four", "fish", "four fish", "٤", "أَرْبَعَة", "أربع سمكات", "أَرْبَعُ سَمَكَات"),
    (5, "five", "duck", "five ducks", "٥", "خَمْسَة", "خمس بطات", "خَمْسُ بَطَّات"),
    (6, "six", "flower", "six flowers", "٦", "سِتَّة", "ست وردات", "سِتُّ وَرْدَات"),
    (7, "seven", "banana", "seven bananas", "٧", "سَبْعَة", "سبع موزات", "سَبْعُ مَوْزَات"),
    (8, "eight", "apple", "eight apples", "٨", "ثَمَانِيَة", "ثماني تفاحات", "ثَمَانِي تُفَّاحَات"),
    (9, "nine", "star", "nine stars", "٩", "تِسْعَة", "تسع نجمات", "تِسْعُ نَجَمَات"),
    (10, "ten", "ball", "ten balls", "١٠", "عَشَرَة", "عشر كرات", "عَشْرُ كُرَات"),
]

# Animals of the animal scene, in the order of their numbers: (picture and sound, English name)
ANIMALS = [
    ("cat", "cat"), ("dog", "dog"), ("cow", "cow"), ("sheep", "sheep"), ("duck", "duck"),
    ("horse", "horse"), ("lion", "lion"), ("elephant", "elephant"), ("frog", "frog"),
    ("rooster", "rooster"), ("pig", "pig"), ("owl", "owl"), ("bird", "bird"), ("bee", "bee"),
]


def en_letter_id(i):
    return "en_letter_%s" % EN_LETTERS[i][0].lower()


def ar_letter_id(i):
    return "ar_letter_%02d" % (i + 1)
