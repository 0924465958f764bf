#pragma once

#include <QString>

namespace platform::screencast {

// What the person chose in the desktop's dialog for a share, as one value: the source (a screen or a
// window, and its name where the desktop tells one) and the restore token the desktop handed out for
// it, with which a later start shows the same source without the dialog. A choice the person did not
// let the desktop keep (GNOME's "Remember this selection" unticked) has no token.
struct CastChoice {
    QString kind;  // "screen" or "window"; empty: nothing chosen
    QString name;  // may be empty (GNOME names no window)
    QString token; // empty: not kept

    bool made() const { return !kind.isEmpty(); }
    bool kept() const { return made() && !token.isEmpty(); }
    bool operator==(const CastChoice& other) const
    {
        return kind == other.kind && name == other.name && token == other.token;
    }
    bool operator!=(const CastChoice& other) const { return !(*this == other); }

    // One line of the user's settings, "<kind> <token> <name>" (the token percent-encoded); empty for
    // a choice that is not kept, which the settings do not hold.
    QString record() const;
    // The choice of such a line; an empty one (nothing kept) for a line that is not one.
    static CastChoice fromRecord(const QString& record);

    // The token a start asks the desktop to restore (empty: the dialog asks), by the rules that keep
    // the room from getting a source the person did not choose for the share:
    // - the person asked to choose anew (`newChoiceAsked`): none;
    // - a share that goes on and whose cast has to start anew (`share` is its own choice, made):
    //   that choice's own token, none where the person did not let the desktop keep it;
    // - a new share: the kept choice's (`kept`).
    static QString tokenForStart(const CastChoice& kept, const CastChoice& share, bool newChoiceAsked);
    // What the settings keep after a start that showed `shown` (its token the one the desktop handed
    // out with it): that choice where the desktop handed one out, else nothing, so that a choice not
    // to be remembered replaces the one kept before.
    static CastChoice keptAfterStart(const CastChoice& shown) { return shown.kept() ? shown : CastChoice(); }
};

} // namespace platform::screencast
