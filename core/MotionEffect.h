#pragma once

#include <QList>
#include <QObject>

// The enumerations of the still-image motion effect and its random picks. QML sees the single
// instance as the singleton "MfDefs" (module "com.morlande.MotionEffect" 1.0).
class MotionEffect : public QObject
{
    Q_OBJECT

public:
    enum ResizeType {
        Resize_None = 0,
        Resize_Enlarge = 1,
        Resize_Shrink = 2,
        Resize_Random = 99,
    };
    Q_ENUM(ResizeType)

    enum AnimationType {
        AnimationType_None = 0,
        AnimationType_Scale = 1,
        AnimationType_Move = 2,
        AnimationType_Random = 99,
    };
    Q_ENUM(AnimationType)

    // Bit sets of the sides (Right 1, Left 2, Bottom 4, Top 8); a corner is the sum of its two
    // sides. Center has no bit and Random shares none with the sides, as the image tests the
    // side bits with a bitwise and.
    enum Direction {
        Direction_Center = 0,
        Direction_Left = 2,
        Direction_Right = 1,
        Direction_Top = 8,
        Direction_Bottom = 4,
        Direction_TopLeft = 10,
        Direction_TopRight = 9,
        Direction_BottomLeft = 6,
        Direction_BottomRight = 5,
        Direction_Random = 16,
    };
    Q_ENUM(Direction)

    enum Status {
        Status_Stopped = 0,
        Status_Playing = 1,
        Status_Paused = 2,
    };
    Q_ENUM(Status)

    explicit MotionEffect(QObject* parent = nullptr);

    // Scale or Move.
    Q_INVOKABLE int getRandomAnimationType() const;
    // Any direction but Random; a scale may stay centred.
    Q_INVOKABLE int getRandomScaleDirection() const;
    // Any side or corner: a move needs somewhere to go.
    Q_INVOKABLE int getRandomMoveDirection() const;
    // Enlarge or Shrink.
    Q_INVOKABLE int getRandomResizeType() const;

private:
    const QList<int> m_randomAnimationTypes;
    const QList<int> m_randomScaleDirections;
    const QList<int> m_randomMoveDirections;
    const QList<int> m_randomResizeTypes;
};

// Makes "MfDefs" and the component "MfImage" (module "MfImageItem" 1.0) known to QML. Call once,
// before the QML engine is created; the instance lives until the process ends.
void registerMotionEffectTypes();
