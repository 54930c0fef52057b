/*
 * Resource identifiers of the language resource modules, grouped per module.
 * Read by windres and by C++ alike: preprocessor definitions only.
 * Each module has one .rc file per language folder (zh_CN/<module>.rc,
 * en_US/<module>.rc); a new resource gets its identifier here, under its
 * module, and its resource in that module's .rc of every language.
 */
#ifndef OVK_LANGUAGE_RESOURCE_H
#define OVK_LANGUAGE_RESOURCE_H

/* ---- Every module ---------------------------------------------------- */

#define IDV_MODULE_VERSION        1 /* VERSIONINFO */
#define OVK_LANG_FILEVERSION      1, 0, 0, 0
#define OVK_LANG_FILEVERSION_TEXT "1.0.0.0"

/* ---- rPublic.dll: shared dialogs, open-book messages, remark layer ---- */

/* Value input dialog */
#define IDD_PUB_VALUE_INPUT   106  /* dialog template */
#define IDC_PUB_INPUT_EDIT    1122 /* created by the dialog */
#define IDC_PUB_INPUT_LIST    1123 /* created by the dialog */
#define IDC_PUB_INPUT_HINT    4046
#define IDS_PUB_INPUT_FACE    61250 /* face name of the input field */
#define IDS_PUB_HINT_TEXT     61412 /* hints by input kind 0 .. 9 */
#define IDS_PUB_HINT_UPPER    61413
#define IDS_PUB_HINT_LOWER    61414
#define IDS_PUB_HINT_INTEGER  61415
#define IDS_PUB_HINT_DECIMAL  61416
#define IDS_PUB_HINT_FRACTION 61417
#define IDS_PUB_HINT_CHOICE   61418
#define IDS_PUB_HINT_CHOICES  61419
#define IDS_PUB_HINT_MARK     61420
#define IDS_PUB_MARK_LIST     61421 /* "|"-separated: none, right, wrong */
#define IDS_PUB_HINT_TIME     61422

/* Reader: background picture of the empty book view (read from rPublic) */
#define IDR_PUB_READER_BACKGROUND 130 /* DAT: JPEG */

/* Book-information dialog */
#define IDD_PUB_BOOK_INFO        213 /* dialog template */
#define IDR_PUB_NO_COVER         214 /* DAT: JPEG shown without a cover */
#define IDR_PUB_COVER_FRAME      215 /* DAT: JPEG frame behind the cover */
#define IDC_PUB_INFO_BRIEF       1001
#define IDC_PUB_INFO_LIST        4041
#define IDS_PUB_INFO_COL_ITEM    61423
#define IDS_PUB_INFO_COL_VALUE   61424
#define IDS_PUB_INFO_BOOKNAME    61425 /* row labels */
#define IDS_PUB_INFO_AUTHOR      61426
#define IDS_PUB_INFO_PATH        61427
#define IDS_PUB_INFO_SECONDNAME  61428
#define IDS_PUB_INFO_TRANSLATOR  61429
#define IDS_PUB_INFO_BOOKMAN     61430
#define IDS_PUB_INFO_PRODUCER    61431
#define IDS_PUB_INFO_COUNTRY     61432
#define IDS_PUB_INFO_TYPE        61433
#define IDS_PUB_INFO_ISBN        61434
#define IDS_PUB_INFO_CLASS       61435
#define IDS_PUB_INFO_DATE        61436
#define IDS_PUB_INFO_MPSN        61437
#define IDS_PUB_INFO_READERLEVEL 61438
#define IDS_PUB_INFO_VERSION     61439
#define IDS_PUB_INFO_BOOKLEVEL   61440
#define IDS_PUB_INFO_AGE         61441
#define IDS_PUB_INFO_PRICE       61442
#define IDS_PUB_INFO_WORDS       61443
#define IDS_PUB_INFO_PAGES       61444
#define IDS_PUB_INFO_PAGESIZE    61445
#define IDS_PUB_INFO_PASS        61446
#define IDS_PUB_INFO_LANGUAGE    61447
#define IDS_PUB_INFO_KEYWORD     61448
#define IDS_PUB_INFO_BRIEF       61449
#define IDS_PUB_READERLEVEL_BASE 61450 /* + reader level 0 .. 3 */
#define IDS_PUB_AGE_BASE         61453 /* + age group 1 .. 3 */
#define IDS_PUB_PASS_BASE        61457 /* + pass 0 .. 1 (open, closed container) */
#define IDS_PUB_PASS_LOOSE       61461 /* pass 255: loose files in a folder */
#define IDS_PUB_INFO_NSBN        61462

/* Remark layer */
#define IDS_PUB_REMARK_NOTE         61490 /* default note */
#define IDS_PUB_REMARK_SAVE         61491 /* save question */
#define IDS_PUB_REMARK_LIST_ALL     61492
#define IDS_PUB_REMARK_LIST_PAGE    61493
#define IDS_PUB_REMARK_COL_BASE     61494 /* list column headings 61494 .. 61499 */
#define IDS_PUB_REMARK_KIND_BASE    61500 /* + remark kind - 1 (0 .. 5) */
#define IDS_PUB_REMARK_NOTE_HEAD    61506 /* %s: author */
#define IDS_PUB_REMARK_REPLY_HEAD   61507 /* %s: user name */
#define IDS_PUB_REMARK_TRANSPARENCY 61508 /* %d: percent */
/* Remark overlay: icon strip, cursors, context menu, its commands */
#define IDR_PUB_REMARK_ICON_STRIP   4013 /* DAT: bitmap of nine 24 x 24 icons */
#define IDC_PUB_CURSOR_REMARK       4016 /* over a remark */
#define IDC_PUB_CURSOR_ICON_TOOL    4017
#define IDM_PUB_REMARK_POPUP        4018
#define ID_REMARK_LIST_ALL          33796
#define ID_REMARK_LIST_PAGE         33797
#define ID_REMARK_DELETE            33798
#define ID_REMARK_STYLE             33799
#define ID_REMARK_NOTE              33800
#define ID_REMARK_COLOUR            33801
#define ID_REMARK_SAVE              33802
#define ID_REMARK_REPLY             33803
#define IDS_PUB_REMARK_SAVE_FAILED  61510 /* %s: the file or container */
#define IDS_PUB_REMARK_FILE_CUT     61511 /* %s: the remark file, %s: the text read last before its error */
/* Commands of the remark layer that start a new remark of a kind */
#define ID_REMARK_NEW_NOTE          33792
#define ID_REMARK_NEW_ICON          33793
#define ID_REMARK_NEW_LINE          33795
#define ID_REMARK_NEW_ARROW         33794
#define ID_REMARK_NEW_RECTANGLE     32802
#define ID_REMARK_NEW_ELLIPSE       32803
#define IDS_PUB_REMARK_WIDTH_ERROR  61509

/* Remark dialogs (templates, the list's images, their controls) */
#define IDD_PUB_REMARK_NOTE          4019
#define IDD_PUB_REMARK_ICON          4022
#define IDD_PUB_REMARK_REPLY         4023
#define IDD_PUB_REMARK_LINE          4024
#define IDD_PUB_REMARK_SHAPE         4026
#define IDD_PUB_REMARK_TEXT          4027
#define IDD_PUB_REMARK_LIST          4028
#define IDB_PUB_REMARK_LIST_ICONS    4029 /* 16 x 16, white masked: changeable, locked */
#define IDC_PUB_REMARK_ICON_FIRST    4013 /* radio group of icons 0 .. 8 */
#define IDC_PUB_REMARK_NOTE_SHOWN    4015 /* reply dialog: the whole note */
#define IDC_PUB_REMARK_REPLY_EDIT    4016
#define IDC_PUB_REMARK_REPLY         4017 /* reply button */
#define IDC_PUB_REMARK_DELETE        4017 /* list dialog */
#define IDC_PUB_REMARK_NOTE_EDIT     4018
#define IDC_PUB_REMARK_FACE          4019
#define IDC_PUB_REMARK_WIDTH         4024
#define IDC_PUB_REMARK_LINE_STYLE    4025
#define IDC_PUB_REMARK_FILLED        4026 /* radio pair: filled, hollow */
#define IDC_PUB_REMARK_HOLLOW        4027
#define IDC_PUB_REMARK_ABOVE         4028 /* radio pair: above, beneath the text */
#define IDC_PUB_REMARK_BENEATH       4029
#define IDC_PUB_REMARK_TRANSPARENCY  4030
#define IDC_PUB_REMARK_TRANSPARENCY_TEXT 4031
#define IDC_PUB_REMARK_BOLD          4033
#define IDC_PUB_REMARK_ITALIC        4034
#define IDC_PUB_REMARK_UNDERLINE     4035
#define IDC_PUB_REMARK_FRAME         4037
#define IDC_PUB_REMARK_SHADED        4038
#define IDC_PUB_REMARK_SIZE          4039
#define IDC_PUB_REMARK_FIT_HEIGHT    4040
#define IDC_PUB_REMARK_LIST          4041
#define IDC_PUB_REMARK_UP            4042
#define IDC_PUB_REMARK_DOWN          4043
#define IDC_PUB_REMARK_WIDTH_SPIN    4044
#define IDC_PUB_REMARK_SIZE_SPIN     4045

/* Open-book road */
#define IDS_PUB_EXTRACT_BASE        61519 /* + check-only extraction status */
#define IDS_PUB_CONTAINER_IN_EDITOR 61540
#define IDS_PUB_ASK_PLAIN_TEXT      61541 /* %s: the file */

/* ---- dOviv.dll: the reader ------------------------------------------- */

#define IDS_READER_SOCKETS_FAILED  104
#define IDS_READER_FILE_TYPE       61204 /* registry description of .ovk */
#define IDS_READER_OPEN_FILTER     61207
#define IDS_READER_OPEN_FAILED     61209 /* %s: the file */
#define IDS_READER_PAGE_COUNT      61210 /* %d: page count */
#define IDS_READER_TIP_PREVIOUS    61211
#define IDS_READER_TIP_NEXT        61212
#define IDS_READER_BOOKSHELF_TITLE 61213
#define IDS_READER_OPEN_WHY_NO_FILE      61214 /* second line of an open failure */
#define IDS_READER_OPEN_WHY_UNKNOWN_KIND 61215
#define IDS_READER_OPEN_WHY_NO_LIBRARY   61216
#define IDS_READER_OPEN_WHY_DAMAGED      61217
#define IDS_READER_OPEN_WHY_NO_BOOK_TYPE 61235 /* a container that names no kind of book */
#define IDS_READER_OPEN_WHY_EMPTY        61236 /* a book file of 0 bytes */
#define IDD_READER_ABOUT           100 /* About box */
#define IDR_READER_MAIN            128 /* main menu, accelerators, icon */
#define IDD_READER_DIALOGBAR       128 /* dialog bar the plug-in fills */
#define IDB_READER_MENU_ICONS      134 /* 16 x 16 menu icons */
#define IDB_READER_SLIDER_FILLED   129 /* page slider channel before the thumb */
#define IDB_READER_SLIDER_REST     130 /* page slider channel after the thumb */
#define IDB_READER_SLIDER_THUMB    131 /* thumb frames 6 x 12: normal, hover, pressed */
#define IDB_READER_STATE_ICONS     133 /* 16 x 16: decoration, closed book, open book */
#define IDC_READER_ABOUT_ICON      1000
#define IDC_READER_ABOUT_NAME      1001
#define IDC_READER_ABOUT_NOTE      1002
/* Reader commands (menu items and accelerators) */
#define ID_READER_FILE_OPEN       57601
#define ID_READER_FILE_CLOSE      57602
#define ID_READER_MRU_FILE1       57616
#define ID_READER_APP_ABOUT       57664
#define ID_READER_APP_EXIT        57665
#define ID_READER_HELP_INDEX      57666
#define ID_READER_BOOK_INFO       32771
#define ID_READER_BOOKMARK_CLEAR1 32776 /* .. 32779 */
#define ID_READER_BOOKMARK_SET1   32783 /* .. 32786 */
#define ID_READER_BOOKMARK_GO1    32791 /* .. 32794 */
#define ID_READER_MENU_ICON_EXTRA 32817 /* third icon of the menu bitmap */
#define ID_READER_FULLSCREEN      32818 /* also sent by the page views */
#define ID_READER_BOOKSHELF       32820
/* Reader status bar controls */
#define IDC_READER_PAGE_SLIDER   7002
#define IDC_READER_PAGE_PREVIOUS 7003
#define IDC_READER_PAGE_NEXT     7004

/* ---- rAdaze.dll: page views, text reader, test papers, markup editor -- */

#define IDS_ENGINE_PAGINATING     1
#define IDS_ENGINE_FULLSCREEN_ON  3 /* popup item: enter full screen */
#define IDS_ENGINE_FULLSCREEN_OFF 4 /* popup item: leave full screen */
#define IDS_ENGINE_GO_TO_PAGE     5 /* %d: typed page number */
#define IDS_ENGINE_SEARCHING      9
#define IDS_ENGINE_FOUND          10   /* %d: search hits */
#define IDS_ENGINE_PICK_ORIGIN    29   /* %d,%d: position origin */
#define IDS_ENGINE_PICK_QUESTION  30   /* after a PICK link's file name: Yes open, No save */
#define IDS_ENGINE_SOURCE_SAVED   61310 /* %s: page source nothing opened (36 .. 43 are the batch kinds) */
#define IDS_ENGINE_PICTURE_UNREADABLE 61311 /* %s: picture named by the book; %s: the book */
#define IDS_ENGINE_PICTURE_DAMAGED    61312 /* %s: picture named by the book; %s: the book */
#define IDS_ENGINE_PICTURE_TOO_LARGE  61313 /* %s: picture named by the book; %s: the book */
#define IDM_ENGINE_NOVEL          1002 /* page view menu given to the host */
#define IDM_ENGINE_POPUP          1003 /* page view popup menu (submenu 0) */
#define IDC_ENGINE_DRAG           1015 /* cursors of the page view */
#define IDC_ENGINE_PAGE           1016
#define IDC_ENGINE_PICK           4014
#define IDR_ENGINE_FOLD           4001 /* DAT: JPEG of the centre fold */
#define IDB_ENGINE_MARKER         106  /* search marker, 16 x 16, green key */
#define IDB_ENGINE_MENU_ICONS     1004 /* named in the icon list handed to hosts */
#define IDC_ENGINE_MEDIA_PLAYER   1254 /* page objects: the sound and video player */
#define IDC_ENGINE_FLASH          1255 /* page objects: a Flash movie */
#define IDC_ENGINE_LINK_WIDGET    1256 /* test papers: a line-linking answer widget */
#define IDC_ENGINE_DRAG_WIDGET    1257 /* test papers: an icon-dragging answer widget */
#define IDC_ENGINE_WIDGET_ICON    133  /* cursor over an icon a widget lets take up (1015 while dragging) */
/* Page view commands (menus, navigation bar, keys) */
#define ID_NOVEL_PREVIOUS         33768
#define ID_NOVEL_NEXT             33769
#define ID_NOVEL_SOURCE           33772
#define ID_NOVEL_FIRST            33774
#define ID_NOVEL_BOOKINFO         33775
#define ID_NOVEL_ABOUT            33776
#define ID_NOVEL_LAST             33777
#define ID_NOVEL_QUALITY0         33778 /* text quality 0 .. 3 */
#define ID_NOVEL_QUALITY1         33779
#define ID_NOVEL_QUALITY2         33780
#define ID_NOVEL_QUALITY3         33781
#define ID_NOVEL_FULLSCREEN       33786 /* asks the host frame for ID_READER_FULLSCREEN */
#define ID_NOVEL_REMARK           33790
#define ID_NOVEL_CONTENTS         40007
#define ID_NOVEL_PICK             40014
/* Navigation bar controls */
#define ID_NOVEL_FIND             4001 /* search button */
#define IDC_NOVEL_SEARCH_FIELD    4002

/* Markup editor: edit windows, find and replace, symbols, syntax colours */
#define IDS_MARKUP_SAVE_ASK         14 /* save before the document is dropped? */
#define IDS_MARKUP_NOT_FOUND        15
#define IDS_MARKUP_REPLACED         16 /* %d: replacements */
#define IDS_MARKUP_PAGE_COUNT       21 /* %d: preview pages */
#define IDS_MARKUP_LINE_COUNT       22 /* %d: source lines */
#define IDS_MARKUP_RECOVER          28 /* a backup of this document exists */
#define IDS_MARKUP_SYMBOL_GROUP1    31 /* .. 35: names of the symbol groups */
#define IDS_MARKUP_RTF_PROLOGUE     61231
#define IDS_MARKUP_TAG_NAMES        61232 /* comma list of tag names */
#define IDS_MARKUP_TAG_SHORT_NAMES  61233 /* their short forms, in the same order */
#define IDS_MARKUP_TAG_HELP_BASE    61234 /* + tag index: help text of the tag */
#define IDS_MARKUP_SAVE_FAILED      61290 /* %s: path not written */
#define IDS_MARKUP_LOSSY            61291 /* %d: code page that lacks characters */
#define IDS_MARKUP_HAS_NUL          61292 /* %s: path of a text holding NUL */
#define IDS_MARKUP_BAD_CODE_PAGE    61293 /* %d: unknown code page */
#define IDS_MARKUP_BATCH_REFUSED    61294 /* %s: the batch file and what is wrong with it */
#define IDS_MARKUP_ENCODING_CHANGE  61295 /* %s: file; %s: its encoding; %s: the encoding of the save */
#define IDS_MARKUP_CODE_PAGE_NAME   61296 /* %d: a code page, as an encoding's name */
#define IDS_MARKUP_LINE_TOO_LONG_FILE 61297 /* %s: file; %d: its line; %d: the line's length; %d: the longest line taken */
#define IDS_MARKUP_LINE_TOO_LONG    61298 /* %d: length of the line a change would make; %d: the longest taken */
#define IDS_MARKUP_LINE_LIMIT_KEY   61299 /* status line after a refused key; %d: the longest line taken */
#define IDM_MARKUP_TEXT             111  /* menus given to the editor */
#define IDM_MARKUP_NOVEL            1004
#define IDM_MARKUP_PICTURE          1005
#define IDR_MARKUP_TOOLBAR          130  /* toolbars: commands of the edit window */
#define IDR_MARKUP_PAGE_TOOLBAR     119  /* page commands of the preview (bitmap 1004) */
#define IDB_MARKUP_TOOLBAR          110  /* 16 x 16 pictures of toolbar 130 and the menu icons */
#define IDR_MARKUP_KEYS             122  /* accelerators of the kind windows */
#define IDD_MARKUP_SYMBOL           117
#define IDD_MARKUP_FIND             133
#define IDD_MARKUP_REPLACE          134
#define IDD_MARKUP_SYNTAX_COLORS    174
#define IDD_MARKUP_PROGRESS         175 /* a long load of the whole text, with Cancel */
#define IDC_MARKUP_PROGRESS_BAR     1080
#define IDC_MARKUP_FIND_NEXT        3
#define IDC_MARKUP_REPLACE          4
#define IDC_MARKUP_REPLACE_ALL      5
#define IDC_MARKUP_WHOLE_WORD       1003
#define IDC_MARKUP_MATCH_CASE       1004
#define IDC_MARKUP_FIND_TEXT        1005 /* edit (find) or combo (replace) */
#define IDC_MARKUP_REPLACE_TEXT     1006
#define IDC_MARKUP_FIND_SPAN        1058
#define IDC_MARKUP_SYMBOL_VIEW      1007
#define IDC_MARKUP_SYMBOL_GROUPS    1028
#define IDC_MARKUP_COLOR_BACKGROUND 1067 /* colour buttons, slot 0 .. 6 */
#define IDC_MARKUP_COLOR_BRACKET    1066
#define IDC_MARKUP_COLOR_KEYWORD    1068
#define IDC_MARKUP_COLOR_TAG        1069
#define IDC_MARKUP_COLOR_VALUE      1070
#define IDC_MARKUP_COLOR_UNCLOSED   1071
#define IDC_MARKUP_COLOR_PLAIN      1072
#define IDC_MARKUP_COLOR_LABEL      1073 /* labels beside the buttons: 1073 .. 1079 */
#define IDC_MARKUP_TEXT             9674 /* the source pane */
/* Commands of the edit windows */
#define ID_EDIT_COPY                57634
#define ID_EDIT_CUT                 57635
#define ID_EDIT_FIND                57636
#define ID_EDIT_PASTE               57637
#define ID_EDIT_REPLACE             57641
#define ID_EDIT_SELECT_ALL          57642
#define ID_EDIT_UNDO                57643
#define ID_EDIT_REDO                57644
#define ID_MARKUP_FILE_NEW          57600 /* the host's commands, named in the menu icons */
#define ID_MARKUP_FILE_OPEN         57601
#define ID_MARKUP_FILE_SAVE         57603
#define ID_MARKUP_SCRAPBOOK         32817
#define ID_MARKUP_HELP              57666
#define ID_INSERT_SYMBOL            32819
#define ID_VIEW_PREVIEW             40012
#define ID_SYNTAX_COLORS            40015

/* Plain-text reader: window, toolbar, settings dialog */
#define IDS_TEXT_PICTURE_FILTER   2   /* background pictures, '|'-separated */
#define IDS_TEXT_TIP_FONT         6
#define IDS_TEXT_TIP_SETUP        7
#define IDS_TEXT_TIP_FULLSCREEN   8
#define IDD_TEXT_BAR              128 /* toolbar in the host's dialog bar */
#define IDR_TEXT_POPUP_PICTURES   129 /* toolbar (241) and bitmap: context menu pictures */
#define IDM_TEXT_POPUP            201 /* context menu (submenu 0) */
#define IDD_TEXT_SETUP            202 /* settings dialog */
#define IDM_TEXT_MENU             1000 /* menu given to the host */
#define IDB_TEXT_SETUP            102 /* toolbar pictures, magenta key */
#define IDB_TEXT_FULLSCREEN       103
#define IDB_TEXT_FONT             104
#define IDB_TEXT_NEXT             1006
#define IDB_TEXT_PREVIOUS         1007
#define IDC_TEXT_CANCEL           202 /* settings dialog controls */
#define IDC_TEXT_OK               203
#define IDC_TEXT_PAGE_UP          204
#define IDC_TEXT_LINE_STEP        205
#define IDC_TEXT_PAGE_DOWN        206
#define IDC_TEXT_PAGE_LEFT        207
#define IDC_TEXT_PAGE_RIGHT       208
#define IDC_TEXT_PAGE_BROW        209
#define IDC_TEXT_PAGE_FOOT        210
#define IDC_TEXT_WORD_STEP        211
#define IDC_TEXT_PARAGRAPH_STEP   212
#define IDC_TEXT_PICTURE          213
#define IDC_TEXT_BROWSE           214
#define IDC_TEXT_COLOR            215
#define IDC_TEXT_HORIZONTAL       4004 /* radio group: lines, columns */
#define IDC_TEXT_VERTICAL         4005
#define ID_TEXT_FONT              33770
#define ID_TEXT_SETUP             33771
#define ID_TEXT_RELAYOUT          33785
#define ID_TEXT_ENCODING_SYSTEM   40001 /* + encoding 0 .. 2 */
#define ID_TEXT_ENCODING_UTF16    40002
#define ID_TEXT_ENCODING_UTF8     40003
#define ID_TEXT_ENCODING_CODEPAGE 40004

/* Markup editor: new-novel wizard, text clean-up commands */
#define IDS_MARKUP_TEXT_FILTER      18 /* file dialog filter of text files */
#define IDS_WIZARD_NAME_LABEL       23 /* log: before the title line */
#define IDS_WIZARD_AUTHOR_LABEL     24 /* log and title page: before the author */
#define IDS_WIZARD_BODY_FONT        25 /* face of the generated text */
#define IDS_WIZARD_TITLE_FONT       26 /* face of the generated titles */
#define IDS_WIZARD_CONTENTS         27 /* heading of the contents page */
#define IDS_WIZARD_FORMAT1          44 /* .. 45: page formats */
#define IDS_WIZARD_NO_MODEL         46
#define IDS_WIZARD_MARKS1           47 /* .. 49: chapter marks */
#define IDS_WIZARD_REPLACE_PATTERN  61300 /* %s: a file of the book's folder a pattern file would replace */
#define IDS_WIZARD_WRITE_FAILED     61301 /* %s: book file not written */
#define IDS_WIZARD_NO_SOURCE        61302 /* %s: text file unreadable or empty */
#define IDS_MARKUP_REALIGN_EMPTY    17 /* re-pairing double bytes needs a selection */
#define IDS_MARKUP_JOIN_AGAIN       19 /* join once more? */
#define IDS_MARKUP_BATCH_FILTER     20 /* file dialog filter of batch files */
#define IDS_MARKUP_BATCH_KIND1      36 /* .. 43: names of the batch step kinds */
#define ID_TEXT_SWAP_QUOTES         32774
#define ID_TEXT_PAIR_QUOTES         32775
#define ID_TEXT_TIDY_CHINESE        32776
#define ID_TEXT_STRIP_HTML          32778
#define ID_TEXT_JOIN_NUMBERED       32779
#define ID_TEXT_REALIGN_DBCS        32780
#define ID_TEXT_TO_SIMPLIFIED       32794
#define ID_TEXT_INSERT_FILE         32816
#define ID_TEXT_JOIN_FOLDER         32840
#define ID_TEXT_JOIN_FILES          32841
#define ID_TEXT_TO_TRADITIONAL      40010
#define ID_BATCH_EDIT               32843
#define ID_BATCH_RUN                32844
#define IDD_MARKUP_BATCH            171
#define IDC_BATCH_KINDS             1028
#define IDC_BATCH_SAVE_AS           1064
#define IDC_BATCH_LOAD              1063
#define IDC_BATCH_REMOVE            1061
#define IDC_BATCH_ADD               1060
#define IDC_BATCH_STEPS             1011
#define IDC_BATCH_PARAMETERS        1026
#define IDS_MARKUP_BATCH_UNWRITTEN  61303 /* %s: a batch file that cannot be written */
#define IDS_MARKUP_BATCH_KEPT       61304 /* %s %s: the damaged batch file and what is wrong, where a copy was kept */
#define IDD_MARKUP_NEW_NOVEL        159
#define IDC_WIZARD_GENERATE         4008
#define IDC_WIZARD_CHOOSE_TEXT      1112
#define IDC_WIZARD_CHOOSE_LCOVER    1124
#define IDC_WIZARD_CHOOSE_COVER     1118
#define IDC_WIZARD_CHOOSE_BOOK      1114
#define IDC_WIZARD_MARKS            1126
#define IDC_WIZARD_MODEL            1119
#define IDC_WIZARD_FORMAT           1008
#define IDC_WIZARD_CATEGORY         1021
#define IDC_WIZARD_COVER            1117
#define IDC_WIZARD_LOG              1123
#define IDC_WIZARD_SOURCE           1122
#define IDC_WIZARD_BOOK             1113
#define IDC_WIZARD_LCOVER           1125
#define IDC_WIZARD_HEIGHT           4006
#define IDC_WIZARD_WIDTH            4007
#define IDC_WIZARD_AUTOLOAD         4044
#define IDC_WIZARD_CONTENTS         1009

/* Page views' bars: the navigation bar, the countdown bar, the animation box */
#define IDD_NAV_BAR            203 /* the page views' strip in the host's dialog bar */
#define IDD_COUNTDOWN          204 /* the test papers' strip in the host's dialog bar */
#define IDD_ANIMATION_BOX      1   /* the library's About box */
#define IDB_NAV_REMARK         109 /* RGB(242, 241, 245) transparent; page and full-screen pictures: IDB_TEXT_* */
#define IDB_NAV_FIND           4006
#define IDB_COUNTDOWN_CLOCK    108
#define IDS_COUNTDOWN_TIP      12 /* also shown when there is no time limit */
#define IDS_NAV_REMARK_TIP     13
#define IDI_ANIMATION_OK       171
#define IDR_ANIMATION_MOVIE    210  /* DAT: the About box's movie (SWF) */
#define IDC_ANIMATION_MOVIE    4000 /* the Flash control */
#define IDC_ANIMATION_FRAME    4003 /* where the movie goes */
#define ID_COUNTDOWN_TIME      1001 /* the time display; the time-up command */

/* Test papers: the view's cursors and messages */
#define IDS_TEST_VALUE_TAKEN   11   /* an answer another variable of the list holds */
#define IDR_TEST_EDIT_CURSOR   4036 /* DAT: animated cursor over answer fields with a value dialog */
#define IDC_TEST_SET_CURSOR    4037 /* cursor over hot areas that set a value */

/* ---- dUzu.dll: the editor --------------------------------------------- */

/* Program: main menu, accelerators, icon, About box, commands */
#define IDD_EDITOR_ABOUT        100
#define IDR_EDITOR_MAIN         128 /* menu: the New popup first in the first popup */
#define IDC_EDITOR_ABOUT_ICON   1000
#define IDC_EDITOR_ABOUT_NAME   1001
#define IDC_EDITOR_ABOUT_NOTE   1002
#define ID_EDITOR_FILE_OPEN     57601
#define ID_EDITOR_FILE_CLOSE    57602
#define ID_EDITOR_FILE_SAVE     57603
#define ID_EDITOR_FILE_SAVE_AS  57604
#define ID_EDITOR_MRU_FILE1     57616
#define ID_EDITOR_APP_ABOUT     57664
#define ID_EDITOR_APP_EXIT      57665
#define ID_EDITOR_PEN_FONT      40003
#define ID_EDITOR_NEW_TEXT      41002 /* a new document of the page engine, type 0 */
#define ID_EDITOR_NEW_FIRST     41003 /* + entry of the plug-in table, 0 .. 99 */
#define ID_EDITOR_NEW_LAST      41102

#define IDS_EDITOR_OPEN_FILTER  61300
#define IDS_EDITOR_OPEN_FAILED  61301 /* %s: the file (or the library of a new document) */
#define IDS_EDITOR_TEXT_FILTER  61302
#define IDS_EDITOR_TIP_PREVIOUS 61303
#define IDS_EDITOR_TIP_NEXT     61304
#define IDS_EDITOR_UNTITLED     61305
/* Encoding file dialog: the template added below the system's open and save dialog */
#define IDD_EDITOR_ENCODING       101
#define IDC_EDITOR_ENCODING       1006 /* combo box of the encodings */
#define IDC_EDITOR_ENCODING_LABEL 1007
/* Status bar: the page slider takes the reader's bitmaps IDB_READER_SLIDER_*
   (129 to 131), which this module carries too */
#define IDC_EDITOR_PAGE_SLIDER    7002
#define IDC_EDITOR_PAGE_PREVIOUS  7003
#define IDC_EDITOR_PAGE_NEXT      7004
/* Scrapbook */
#define IDS_EDITOR_SCRAP_DAMAGED  61306 /* %s: scrapbook file whose texts are not read */
#define IDS_EDITOR_SCRAP_RENEWED  61307 /* %s: damaged scrapbook file started anew by a store */
/* Second line of an open failure */
#define IDS_EDITOR_OPEN_WHY_NO_FILE    61308
#define IDS_EDITOR_OPEN_WHY_NO_LIBRARY 61309
/* The plug-in table the New menu is built from cannot be used: %s the file */
#define IDS_EDITOR_TABLE_UNREADABLE  61314
#define IDS_EDITOR_TABLE_DECLARATION 61315
#define IDS_EDITOR_TABLE_NOT_PLUG    61316
#define IDS_EDITOR_TABLE_TOO_MANY    61317

/* ---- zIvevodo.dll: the bookshelf -------------------------------------- */

#define IDS_SHELF_TIP_ADD       1
#define IDS_SHELF_TIP_DELETE    2
#define IDS_SHELF_TIP_VIEWS     4
#define IDS_SHELF_TIP_SETUP     5
#define IDS_SHELF_COL_CATEGORY  8 /* category listing: name, books */
#define IDS_SHELF_COL_BOOKS     9
#define IDS_SHELF_COL_NAME      10 /* book listing: name, author, size, pass, file */
#define IDS_SHELF_AUTHOR        11
#define IDS_SHELF_SIZE          12
#define IDS_SHELF_COL_PASS      13
#define IDS_SHELF_COL_FILE      14
#define IDS_SHELF_PASS_BASE     16 /* + Pass 0 .. 1 (open, closed container) */
#define IDS_SHELF_PASS_UNKNOWN  37 /* any other Pass value */
#define IDS_SHELF_ALL_BOOKS     21
#define IDS_SHELF_BOOK_COUNT    22 /* %d: books in a category */
#define IDS_SHELF_NO_AUTHOR     23
#define IDS_SHELF_BOOKMAN       24 /* label before the editor's name */
#define IDS_SHELF_DATE          25 /* %d %d %d: year, month, day */
#define IDS_SHELF_PRICE         26 /* %.2f: price */
#define IDS_SHELF_KEYWORD       27 /* label before the key words */
#define IDS_SHELF_TIP_PREVIOUS  28
#define IDS_SHELF_TIP_NEXT      29
#define IDS_SHELF_BROWSE_TITLE  30
#define IDS_SHELF_COVERS_RANGE  31 /* covers per page outside 5 .. 120 */
#define IDS_SHELF_DETAILS_RANGE 32 /* details per page outside 5 .. 50 */
#define IDS_SHELF_FONT_FACE     36 /* face of the tree and the information panel */
#define IDS_SHELF_ADD_FILTER    6  /* file dialog filter, "|" separated */
#define IDS_SHELF_ADD_TITLE     7
#define IDS_SHELF_COPY_FAILED   15 /* a book could not be copied into the library */
#define IDS_SHELF_REMOVE_ASK    20
#define IDS_SHELF_LOOKING       34 /* progress: before the book's name */
#define IDS_SHELF_FOUND         35 /* hits column and excerpt label */
#define IDS_SHELF_BRIEF         33 /* brief label of the details view */
#define IDS_SHELF_OTHER_BOOKS   38 /* tree class of books whose class sort.xml does not name */
#define IDS_SHELF_COPY_WHY      39 /* %s %s: the file, why its copy failed; then the three answers */
#define IDS_SHELF_NAME_TAKEN    40 /* why: a file of that name is in the library folder */
#define IDS_SHELF_BAD_BOOK      41 /* %s %s: the file, what is wrong with it */
#define IDS_SHELF_BOOK_DAMAGED  42 /* the container is cut short or damaged */
#define IDS_SHELF_BOOK_NO_INFO  43 /* no readable book information */
#define IDS_SHELF_BOOK_NO_PAGE  44 /* the main page file is missing or damaged */
#define IDS_SHELF_LIBRARY_BAD   45 /* %s %s %s: library.xml, what is wrong, where the damaged file was kept */
#define IDS_SHELF_XML_CUT       46 /* library.xml ends before its last element */
#define IDS_SHELF_XML_BAD_TAG   47 /* library.xml holds a tag that cannot be read */
#define IDS_SHELF_XML_BAD_NEST  48 /* library.xml: an end tag without its start tag */
#define IDS_SHELF_SEARCH_DONE   49 /* %s %d: where the search ran, books found */
#define IDS_SHELF_SEARCH_NONE   50 /* %s %s: where the search ran, the text not found */
#define IDS_SHELF_SEARCH_TITLE  51 /* the information panel's title over search results */
#define IDS_SHELF_XML_NOT_LIBRARY 52 /* library.xml is not a library list */
#define IDS_SHELF_REMOVE_FAILED 53 /* %d %s %s: books not removed, the removed-books folder, why */
#define IDS_SHELF_SEARCH_UNREAD 54 /* %d: books a search could not read, after the search's result */
#define IDS_SHELF_ADD_TOO_MANY  55 /* the file dialog could not answer the books chosen: none added */
#define IDS_SHELF_OPEN_FAILED   56 /* %s %s: a book nothing could open, why the reader did not start */
#define IDB_SHELF_FOLDER        115 /* category picture of the cover views */
#define IDD_SHELF_FIND          119 /* find books */
#define IDD_SHELF_PROGRESS      2000 /* search progress */
#define IDC_SHELF_FIND_NAME     1008
#define IDC_SHELF_FIND_AUTHOR   1009
#define IDC_SHELF_FIND_KEYWORD  1010
#define IDC_SHELF_FIND_BRIEF    1011
#define IDC_SHELF_FIND_FULLTEXT 1012 /* second of the 1015 group */
#define IDC_SHELF_FIND_COUNT    1013 /* second of the 1014 group: count all hits */
#define IDC_SHELF_FIND_ONE      1014 /* first of the group: the first hit only */
#define IDC_SHELF_FIND_FIELDS   1015 /* first of the group: field search */
#define IDC_SHELF_FIND_WHAT     1016
#define IDC_SHELF_FIND_WHERE_GROUP 1018 /* frames of the two groups, drawn by the dialog */
#define IDC_SHELF_FIND_TEXT_GROUP  1019
#define IDC_SHELF_PROGRESS_COUNT 1017
#define IDC_SHELF_PROGRESS_BAR  2001
#define IDC_SHELF_PROGRESS_BOOK 2002
#define IDM_SHELF_MAIN          101 /* menu given to the host */
#define IDM_SHELF_VIEWS_LIST    160 /* view drop-down in each view mode */
#define IDM_SHELF_VIEWS_COVERS  161
#define IDM_SHELF_VIEWS_DETAILS 162
#define IDD_SHELF_TOOLBAR       203 /* toolbar in the host's dialog bar */
#define IDD_SHELF_SETUP         118 /* library settings */
#define IDB_SHELF_LIST_ICONS    110 /* 16 x 16, white masked: category, book */
#define IDB_SHELF_MENU_ICONS    1004 /* 16 x 16 menu icons: previous, next page */
#define IDB_SHELF_UP            102  /* toolbar pictures */
#define IDB_SHELF_FIND          103
#define IDB_SHELF_VIEWS         105
#define IDB_SHELF_ADD           106
#define IDB_SHELF_DELETE        107
#define IDB_SHELF_SETUP         109
#define IDB_SHELF_TREE          111
#define IDB_SHELF_PREVIOUS      116
#define IDB_SHELF_NEXT          117
#define IDR_SHELF_BANNER        112 /* DAT: JPEG of the information panel */
#define IDR_SHELF_COVER_FRAME   113 /* DAT: JPEG frame behind a cover */
#define IDR_SHELF_NO_COVER      114 /* DAT: JPEG shown without a cover */
#define IDC_SHELF_TREE          701
#define IDC_SHELF_LIST          702
#define IDC_SHELF_FIND_TEXT     4002
#define IDC_SHELF_FOLDER        1005
#define IDC_SHELF_COVERS        1006
#define IDC_SHELF_DETAILS       1007
#define IDC_SHELF_BROWSE        2000
#define IDC_SHELF_FOLDER_LABEL  2001
#define IDC_SHELF_COVERS_LABEL  2002
#define IDC_SHELF_DETAILS_LABEL 2003
/* Bookshelf commands (menu 101, the toolbar and its drop-down menus) */
#define ID_SHELF_MENU       1000 /* the toolbar's view drop-down button */
#define ID_SHELF_SETUP      1001
#define ID_SHELF_TREE       1002
#define ID_SHELF_PREV_PAGE  1003
#define ID_SHELF_NEXT_PAGE  1004
#define ID_SHELF_QUICK_FIND 4001
#define ID_SHELF_UP         33768
#define ID_SHELF_ADD        40001
#define ID_SHELF_DELETE     40002
#define ID_SHELF_FIND       40005
#define ID_VIEW_LARGEICON   59409
#define ID_VIEW_LIST        59410
#define ID_VIEW_DETAILS     59411

/* ---- rKestrum.dll: the packing tool ----------------------------------- */

#define IDS_PACKER_READY 57345 /* first log line, followed by "..." */
#define IDD_KESTRUM_ABOUT       100 /* About box */
#define IDR_KESTRUM_MAIN        128 /* main menu, icon */
#define IDD_KESTRUM_DIALOGBAR   128 /* dialog bar holding the command bar */
#define IDB_KESTRUM_MAKE        138 /* command bar pictures, white transparent */
#define IDB_KESTRUM_UNPACK      140
#define IDD_KESTRUM_UNPACK      143 /* unpack page */
#define IDB_KESTRUM_MENU_ICONS  144 /* 16 x 16: make book, unpack book */
#define IDB_KESTRUM_LOG_ICONS   146 /* 16 x 16: succeeded, failed, refused */
#define IDD_KESTRUM_MAKE        155 /* make-book page */
#define IDD_KESTRUM_COMMANDBAR  156
#define IDC_KESTRUM_ABOUT_ICON  1000
#define IDC_KESTRUM_ABOUT_NAME  1001
#define IDC_KESTRUM_ABOUT_NOTE  1002
#define IDC_KESTRUM_LOG         701
#define IDC_KESTRUM_SHOW_INFO   3 /* make-book page */
#define IDC_KESTRUM_TARGET      1005
#define IDC_KESTRUM_BROWSE_BOOK 1006
#define IDC_KESTRUM_MAIN_FILE   1007
#define IDC_KESTRUM_MAKE        1008
#define IDC_KESTRUM_IMPORT      1009
#define IDC_KESTRUM_MODE_OPEN   1029 /* radio group: mode 0, mode 1 */
#define IDC_KESTRUM_MODE_CLOSED 1030
#define IDC_KESTRUM_MODE_LABEL  1031
#define IDC_KESTRUM_TARGET_LABEL 1032
#define IDC_KESTRUM_MAIN_LABEL  1033
#define IDC_KESTRUM_BOOKS       1005 /* unpack page */
#define IDC_KESTRUM_BROWSE_BOOKS 1006
#define IDC_KESTRUM_DESTINATION 1007
#define IDC_KESTRUM_BROWSE_FOLDER 1009
#define IDC_KESTRUM_MAIN_ONLY   1099
#define IDC_KESTRUM_AS_TEXT     1100
#define IDC_KESTRUM_BOOKS_LABEL 1101
#define IDC_KESTRUM_DEST_LABEL  1102
#define ID_KESTRUM_MAKE_BOOK    32771
#define ID_KESTRUM_UNPACK_BOOK  32772
#define ID_KESTRUM_APP_EXIT     57665
#define ID_KESTRUM_APP_ABOUT    57664
#define IDS_KESTRUM_BOOK_FILTER     61204
#define IDS_KESTRUM_PAGE_FILTER     61205
#define IDS_KESTRUM_NAME_REFUSED    61206 /* main page name that cannot be an entry */
#define IDS_KESTRUM_NO_WORK_FILE    61207
#define IDS_KESTRUM_MAKE_FAILED     61208 /* followed by " %d" */
#define IDS_KESTRUM_MAKE_DONE       61209 /* followed by the book path */
#define IDS_KESTRUM_MAKING          61210
#define IDS_KESTRUM_FOLDER_TITLE    61212
#define IDS_KESTRUM_BOOKS_TITLE     61213
#define IDS_KESTRUM_UNPACKING       61214 /* followed by the book path */
#define IDS_KESTRUM_NOT_A_BOOK      61215
#define IDS_KESTRUM_NO_FOLDER       61216 /* followed by the folder */
#define IDS_KESTRUM_UNPACKED        61218 /* after the book path */
#define IDS_KESTRUM_OUTPUT_FAILED   61220
#define IDS_KESTRUM_EXTRACT_FAILED  61223
#define IDS_KESTRUM_CHECKSUM_FAILED 61224
#define IDS_KESTRUM_TEXT_NOT_MADE   61225
#define IDS_KESTRUM_PAGE_NOT_READ   61226
#define IDS_KESTRUM_TEXT_DONE       61227
#define IDS_KESTRUM_MAIN_REFUSED    61228 /* the book's main page name is no bare name */
#define IDS_KESTRUM_DECODE_FAILED   61232
#define IDS_KESTRUM_NAME_CUT        61240 /* followed by the file, an arrow and its entry name */
#define IDS_KESTRUM_NAMES_SHARED    61241 /* followed by the files that would share one entry name */
#define IDS_KESTRUM_FOLDER_LEFT_OUT 61242 /* followed by the folder's name */
#define IDS_KESTRUM_IMPORTED        61243 /* followed by the imported file */
#define IDS_KESTRUM_IMPORT_FAILED   61244 /* followed by the file */
#define IDS_KESTRUM_NO_TYPE         61245 /* followed by the main page */
/* What a failure code of the container library means, after IDS_KESTRUM_MAKE_FAILED " %d" */
#define IDS_KESTRUM_CREATE_NOT_WRITTEN     61250
#define IDS_KESTRUM_CREATE_BAD_ARGUMENT    61251
#define IDS_KESTRUM_CREATE_NO_FOLDER       61252
#define IDS_KESTRUM_CREATE_FILE_UNREADABLE 61253
#define IDS_KESTRUM_CREATE_INFO_FAILED     61254
#define IDS_KESTRUM_CREATE_TOO_LARGE       61255
#define IDS_KESTRUM_CREATE_SHARED_NAME     61256
#define IDS_KESTRUM_CREATE_NO_LIBRARY      61257
#define IDS_KESTRUM_CREATE_UNKNOWN         61258

#endif
