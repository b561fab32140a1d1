// DIALOG and DIALOGEX: the header, its option statements and the control list.
#include "platform/user/Messages.h"
#include "tools/rc2cpp/ControlForms.h"
#include "tools/rc2cpp/Expression.h"
#include "tools/rc2cpp/ParseContext.h"

namespace rc2cpp {
namespace {

// Used whole when the dialog has no STYLE statement; a STYLE replaces it instead of adding to it.
constexpr uint32_t kDialogDefaultStyle = WS_POPUP | WS_BORDER | WS_SYSMENU;
constexpr uint32_t kControlBaseStyle = WS_CHILD | WS_VISIBLE;

// Reads four numbers with a comma between them and none after the last, so the caller decides what
// may follow.
void Rect(Cursor& cursor, int& x, int& y, int& cx, int& cy, const char* context) {
    x = ParseShort(cursor, "x");
    cursor.Expect(',', context);
    y = ParseShort(cursor, "y");
    cursor.Expect(',', context);
    cx = ParseShort(cursor, "width");
    cursor.Expect(',', context);
    cy = ParseShort(cursor, "height");
}

// A control's text is a string, or a resource number for icon and bitmap statics.
std::string ControlText(Cursor& cursor) {
    if (cursor.Peek().kind == Token::Kind::String) return cursor.Next().text;
    return "#" + std::to_string(ParseNumber(cursor, "a control text or image id"));
}

// Optional trailing ", style [, exstyle [, helpid]]" of the short forms and of CONTROL.
void TrailingStyles(Cursor& cursor, ItemModel& item, bool styleAllowed) {
    // CONTROL passes false because its style was already read as a required field, so its first
    // trailing comma leads to the extended style. In the short forms the first comma leads to the
    // style. When a comma is missing, the later tests see the same token and fail as well.
    if (styleAllowed && cursor.Accept(',')) {
        // The keyword's default style is the starting point here, while the extended style starts
        // from 0.
        item.style = ParseStyle(cursor).ApplyTo(item.style);
    }
    if (cursor.Accept(',')) item.exStyle = ParseStyle(cursor).ApplyTo(0);
    // The help id is read so that the statement parses, and its value is dropped.
    if (cursor.Accept(',')) ParseNumber(cursor, "a help id");
}

// Expects the keyword to be consumed already. The item starts with the class and style of the
// form, and the fields then follow in the order its syntax sets.
ItemModel ParseControl(Cursor& cursor, const ControlForm& form) {
    ItemModel item;
    item.className = form.className;
    item.style = kControlBaseStyle | form.defaultStyle;
    const char* context = "between the fields of a control";
    switch (form.syntax) {
        case ControlSyntax::Generic: {
            item.text = ControlText(cursor);
            cursor.Expect(',', context);
            item.id = ParseShort(cursor, "a control id");
            cursor.Expect(',', context);
            const Token& cls = cursor.Peek();
            // The class may be quoted or a bare name, which ExpectString would refuse, so the kind
            // of token is tested here.
            if (cls.kind != Token::Kind::String && cls.kind != Token::Kind::Name) {
                cursor.Fail("expected a class name, found " + Describe(cls));
            }
            // Replaces the empty class name that the CONTROL form brings along.
            item.className = CanonicalClassName(cursor.Next().text.c_str());
            cursor.Expect(',', context);
            item.style = ParseStyle(cursor).ApplyTo(item.style);
            cursor.Expect(',', context);
            Rect(cursor, item.x, item.y, item.cx, item.cy, context);
            TrailingStyles(cursor, item, false);
            break;
        }
        case ControlSyntax::Text:
        case ControlSyntax::NoText:
            if (form.syntax == ControlSyntax::Text) {
                item.text = cursor.ExpectString("the control's text");
                cursor.Expect(',', context);
            }
            item.id = ParseShort(cursor, "a control id");
            cursor.Expect(',', context);
            Rect(cursor, item.x, item.y, item.cx, item.cy, context);
            TrailingStyles(cursor, item, true);
            break;
        case ControlSyntax::Icon:
            item.text = ControlText(cursor);
            cursor.Expect(',', context);
            item.id = ParseShort(cursor, "a control id");
            cursor.Expect(',', context);
            item.x = ParseShort(cursor, "x");
            cursor.Expect(',', context);
            item.y = ParseShort(cursor, "y");
            // The size is optional as a pair: a comma after y makes both width and height
            // required, and styles can only follow a size. Without it, width and height keep the
            // initial values of the item.
            if (cursor.Accept(',')) {
                item.cx = ParseShort(cursor, "width");
                cursor.Expect(',', context);
                item.cy = ParseShort(cursor, "height");
                TrailingStyles(cursor, item, true);
            }
            break;
    }
    return item;
}

// The statements between the header and BEGIN.
void ParseOptions(Cursor& cursor, DialogModel& dialog) {
    // Kept apart from the style value, so that a STYLE that comes to 0 is not mistaken for a
    // missing one.
    bool styled = false;
    // Statements may come in any order, and a repeated one replaces the value of the earlier. The
    // end of the file matches no statement and so fails in the last branch.
    while (!cursor.IsBegin()) {
        if (cursor.AcceptKeyword("STYLE")) {
            dialog.style = ParseStyle(cursor).ApplyTo(0);
            styled = true;
        } else if (cursor.AcceptKeyword("EXSTYLE")) {
            dialog.exStyle = ParseStyle(cursor).ApplyTo(0);
        } else if (cursor.AcceptKeyword("CAPTION")) {
            dialog.caption = cursor.ExpectString("the caption");
        } else if (cursor.AcceptKeyword("FONT")) {
            dialog.fontPoints = ParseShort(cursor, "font points");
            cursor.Expect(',', "between font points and face");
            dialog.fontFace = cursor.ExpectString("the font face");
            // DIALOGEX adds weight, italic and character set, which our fonts take from the face.
            for (int extra = 0; extra < 3 && cursor.Accept(','); ++extra) {
                // The fields are read and dropped. After three of them a further comma is left in
                // place and fails as an unknown statement.
                ParseNumber(cursor, "a font field");
            }
        } else if (cursor.AcceptKeyword("MENU") || cursor.AcceptKeyword("CLASS")) {
            cursor.Fail("dialog menus and classes are not supported");
        } else if (cursor.AcceptKeyword("LANGUAGE")) {
            // Language and sublanguage are parsed but not stored.
            ParseNumber(cursor, "a language");
            cursor.Expect(',', "between language and sublanguage");
            ParseNumber(cursor, "a sublanguage");
        } else {
            cursor.Fail(
                "expected a dialog statement (STYLE, EXSTYLE, CAPTION, FONT) or BEGIN, found " +
                Describe(cursor.Peek()));
        }
    }
    if (!styled) dialog.style = kDialogDefaultStyle;
    // The bits for caption and font are added after the loop, because a STYLE that follows CAPTION
    // or FONT would otherwise wipe them out.
    if (!dialog.caption.empty()) dialog.style |= WS_CAPTION;
    if (!dialog.fontFace.empty()) dialog.style |= DS_SETFONT;
}

}  // namespace

// Starts at the position and size, after the id and the keyword. The position handed in is kept in
// the model, where the later checks use it for their errors. The dialog joins the model only once
// its END has been reached, so a fault leaves no partial entry.
void ParseDialog(ParseContext& ctx, int id, const SourcePos& pos) {
    Cursor& cursor = ctx.cursor;
    DialogModel dialog;
    dialog.id = id;
    dialog.pos = pos;
    Rect(cursor, dialog.x, dialog.y, dialog.cx, dialog.cy,
         "between the dialog's position and size");
    if (cursor.Accept(',')) ParseNumber(cursor, "a help id");
    ParseOptions(cursor, dialog);
    cursor.ExpectBegin("of the dialog's controls");
    while (!cursor.IsEnd()) {
        const Token& keyword = cursor.Peek();
        const ControlForm* form =
            keyword.kind == Token::Kind::Name ? FindControlForm(keyword.text.c_str()) : nullptr;
        // The end of the file also lands here, since it is not a name. Without this failure the
        // loop would never finish, because the cursor stays on the last token.
        if (!form) cursor.Fail("expected a control or END, found " + Describe(keyword));
        cursor.Next();
        // The form points into the constant keyword table, so moving the cursor on does not affect
        // it.
        dialog.items.push_back(ParseControl(cursor, *form));
    }
    cursor.Next();
    ctx.model.dialogs.push_back(std::move(dialog));
}

}  // namespace rc2cpp
