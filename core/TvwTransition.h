#pragma once

#include "TvwDefs.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

namespace Tvwa {

// One transition setting, used as a value: the configuration keeps the window's own, every
// content node and transition item carries a copy.
class TvwTransition : public QObject
{
    Q_OBJECT

public:
    // One row of the transition type table.
    struct TypeInfo
    {
        int typeNumber = TvwDefs::TT_None;
        QString name;
        // The untranslated name, for lists that translate when they show it.
        const char* sourceName = nullptr;
        int directions = TvwDefs::DIR_None; // the accepted directions, as a mask
        int defaultDirection = TvwDefs::DIR_None;
        bool isUsingColor = false;
        bool isUsingAngle = false;
        double angle = 0.0;
    };

    explicit TvwTransition(QObject* parent = nullptr);
    TvwTransition(const TvwTransition& other);
    TvwTransition& operator=(const TvwTransition& other);
    ~TvwTransition() override = default;

    [[nodiscard]] int typeNumber() const { return m_typeNumber; }
    [[nodiscard]] QString typeName() const { return m_typeName; }
    [[nodiscard]] int duration() const { return m_duration; }
    [[nodiscard]] int directions() const { return m_directions; }
    [[nodiscard]] bool usingCommonSettings() const { return m_usingCommonSettings; }
    [[nodiscard]] int side() const { return m_side; }
    [[nodiscard]] QColor color() const { return m_color; }
    [[nodiscard]] double angle() const { return m_angle; }

    void setTypeNumber(int number);
    void setDirections(int directions);
    void setDuration(int milliseconds);
    void setAngle(double degrees);
    void setColor(const QColor& color);
    void setSide(int side);

    // The rows in the order the settings list shows them; names are translated once, when the
    // table is first used.
    [[nodiscard]] static const QList<TypeInfo>& transitionTypes();
    // The row of the type, or the first row (None) for a number outside the table.
    [[nodiscard]] static TypeInfo typeInfo(int number);
    [[nodiscard]] static bool isInTable(int number);
    // True for the types a shader draws: Random and Fade to Page Curl. None, Common and numbers
    // outside the table switch without a transition.
    [[nodiscard]] static bool isDrawn(int number);
    // Exact, case-sensitive match against the translated names; 0 when none matches.
    [[nodiscard]] static int typeNumberByName(const QString& name);
    [[nodiscard]] static TvwTransition random(int duration);
    // Every run of nine picks yields each concrete type (2 to 10) once. GUI thread only.
    [[nodiscard]] static int pickRandomType();

signals:
    void typeNumberChanged(Tvwa::TvwDefs::TransitionTypes number);
    void typeNameChanged(const QString& name);
    void typeNamesAsTranslatedChanged(const QString& name);
    void durationChanged(double duration);
    void directionsChanged(Tvwa::TvwDefs::Directions directions);
    void usingCommonSettingsChanged(bool use);
    void sideChanged(Tvwa::TvwDefs::TransitionSide side);
    void colorChanged(const QColor& color);
    void angleChanged(double angle);

private:
    int m_typeNumber = TvwDefs::TT_None;
    QString m_typeName = typeInfo(TvwDefs::TT_None).name;
    int m_duration = 500;
    // Not the default of type None: it holds until a type is set.
    int m_directions = TvwDefs::DIR_LeftToRight;
    bool m_usingCommonSettings = true;
    int m_side = TvwDefs::TS_Head;
    QColor m_color = QColor(0, 0, 0, 255);
    double m_angle = 0.0;
};

} // namespace Tvwa
