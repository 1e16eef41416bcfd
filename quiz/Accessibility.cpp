/*
 * Gives assistive technology a fuller account of the quiz window than its plain widgets do, by two
 * routes. On demand, a factory registered with Qt supplies special interfaces for the choice
 * buttons and the countdown of a TForm1, and these read the live captions each time they are
 * asked. On change, the free functions at the end announce or report what the quiz's view has just
 * shown. Those that read the form or a label need its new captions set first.
 */
#include "Accessibility.h"

#include "Announcement.h"
#include "Pelmart.h"

#include <QAccessibleWidget>

namespace {

// Null for an object that is no widget and for a widget in another window, so buttons and labels
// elsewhere keep Qt's own interface.
TForm1 *quizWindow(QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    return widget ? qobject_cast<TForm1 *>(widget->window()) : nullptr;
}

// A choice says its number first: the keys 1 to 4 choose by it.
class ChoiceAccessible : public QAccessibleWidget
{
public:
    // The button role is given here because a plain QAccessibleWidget does not know that its
    // widget can be pressed.
    ChoiceAccessible(TButton *button, int number)
        : QAccessibleWidget(button, QAccessible::Button), m_number(number)
    {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        // Outside a round a choice shows its number alone, or nothing.
        const QString number = QString::number(m_number);
        // For choice 1 a caption of "りんご" gives "1: りんご"; an empty caption or "1" gives just "1",
        // not "1: 1".
        const QString shown = WithoutMnemonic(button()->text());
        return shown.isEmpty() || shown == number ? number : number + QStringLiteral(": ") + shown;
    }

    QStringList actionNames() const override
    {
        // The generic widget offers no press, so it is added ahead of the inherited actions;
        // doAction has to handle whatever is added here.
        return QStringList(pressAction()) << QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        // The click comes after the reply, as a mouse click would: the verdict sound plays
        // without keeping the assistive technology waiting.
        if (action == pressAction() && button()->isEnabled())
            button()->animateClick();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    // The cast holds because the constructor accepts nothing but a TButton.
    TButton *button() const { return static_cast<TButton *>(widget()); }

    int m_number;
};

// The countdown: its caption is the seconds left ("--" without a time limit), and a click on
// it aborts the round.
class CountdownAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit CountdownAccessible(TLabel *label) : QAccessibleWidget(label, QAccessible::ProgressBar) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The caller gets a bare void pointer, so the cast to the value base must happen here:
        // with two base classes its address differs from that of this object.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return static_cast<QLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override
    {
        // A caption of "7" gives 7; "--" does not convert and gives an invalid QVariant, which
        // means no value rather than zero seconds.
        bool isNumber = false;
        const int seconds = static_cast<QLabel *>(widget())->text().toInt(&isNumber);
        return isNumber ? QVariant(seconds) : QVariant();
    }
    // The value is read-only: the session alone moves the countdown.
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override { return form()->QuestionSeconds(); }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

    QStringList actionNames() const override
    {
        return QStringList(pressAction()) << QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        // Emitting the label's own signal reaches Label8Click, and so the session's Abort, just as
        // a mouse click does.
        if (action == pressAction())
            Q_EMIT static_cast<TLabel *>(widget())->clicked();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    TForm1 *form() const { return static_cast<TForm1 *>(widget()->window()); }
};

// Qt asks with the object's class name and then with those of its base classes. Null passes the
// request on, in the end to Qt's own interface.
QAccessibleInterface *quizFactory(const QString &className, QObject *object)
{
    TForm1 *form = quizWindow(object);
    if (!form)
        return nullptr;
    if (className == QLatin1String("TButton")) {
        // The buttons are matched by address, so Btn3, at index 2, becomes number 3 and a TButton
        // that is not a choice falls through to null.
        const std::array<TButton *, 4> choices = form->Choices();
        for (size_t k = 0; k < choices.size(); ++k)
            if (choices[k] == object)
                return new ChoiceAccessible(choices[k], int(k) + 1);
    }
    if (className == QLatin1String("TLabel") && object == form->Label8)
        return new CountdownAccessible(form->Label8);
    return nullptr;
}

} // namespace

void InstallAccessibility()
{
    // The initialiser of a function-local static runs once, so a further call registers nothing.
    static const bool installed = [] {
        QAccessible::installFactory(quizFactory);
        return true;
    }();
    (void)installed;
}

void DescribeForAssistiveTechnology(TForm1 *form)
{
    // A fixed name: the seconds are its value, reported in the last five only, rather than a
    // new name every second.
    form->Label8->setAccessibleName(QStringLiteral("残り時間"));
    // A description leaves the name alone, so the label's changing text is still what is read as
    // its name.
    form->Label5->setAccessibleDescription(QStringLiteral("判定"));
    form->Label9->setAccessibleDescription(QStringLiteral("終了した回数"));
}

void ReportCountdown(TLabel *, int secondsLeft)
{
    // The numbers 5 down to 1 are announced; 0 and anything above 5 stay silent.
    if (secondsLeft >= 1 && secondsLeft <= 5)
        AnnounceWhileTrue(QStringLiteral("残り%1秒").arg(secondsLeft), 1000);
}

void AnnounceQuestion(const TForm1 *form)
{
    QStringList parts(SjisToUnicode(form->Label1->Caption()));
    const std::array<TButton *, 4> choices = form->Choices();
    for (size_t k = 0; k < choices.size(); ++k)
        parts << QStringLiteral("%1: %2").arg(k + 1).arg(WithoutMnemonic(choices[k]->text()));
    Announce(parts.join(QStringLiteral("。 ")));
}

void AnnounceVerdict(const AnsiString &verdict, const AnsiString &rightAnswer)
{
    // Without a right answer the verdict stands alone. The two-argument form of arg fills both
    // places in one pass, so a "%2" inside the verdict would not be replaced.
    if (rightAnswer.isEmpty())
        Announce(SjisToUnicode(verdict));
    else
        Announce(QStringLiteral("%1。 正解は %2").arg(SjisToUnicode(verdict), SjisToUnicode(rightAnswer)));
}

void AnnounceRoundEnd(const AnsiString &text, bool resultWindowOpens)
{
    // After the screen reader has announced the result window that opens with it.
    if (resultWindowOpens)
        AnnounceAfterWindow(SjisToUnicode(text));
    else
        Announce(SjisToUnicode(text));
}

void AnnounceDirection(const AnsiString &question, const AnsiString &choices)
{
    Announce(
        QStringLiteral("問題 %1、選択肢 %2").arg(SjisToUnicode(question).trimmed(), SjisToUnicode(choices)));
}

void ReportShownAgain(TLabel *label, const AnsiString &before)
{
    // The caller must take the old caption before setting the new one, as ShowJudged does; taken
    // afterwards, the two would be equal every time.
    if (label->Caption() != before)
        return;
    QAccessibleEvent event(label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}
