#pragma once

#include <QCoreApplication>
#include <QString>

// The sentence a person reads when the room does not show the share asked for: that nothing is
// shown, and the room's reason in the room's own words where it has none of ours. GUI thread (the
// installed translators).
class ShareRefusalText {
    Q_DECLARE_TR_FUNCTIONS(ShareRefusalText)
public:
    // Whether a not-on-display code of the content stream is the room refusing the share: 0 (the
    // share ended), 1000 (the room's general "not shown", also sent when a shown share ends) and
    // 10001 (the client's own data connection failed) are not.
    static bool isRefusal(int code);
    // The sentence for a refusal code; empty for a code that is no refusal.
    static QString text(int code);
};
