#include "core/tween/TransformTweenCases.h"

#include "core/tween/PropertyTweenCase.h"
#include "core/tween/TweenCaseFunction.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

#include <algorithm>
#include <memory>

namespace Orchardine
{

using Platform::GameObject;
using Platform::Transform;

namespace
{
template <class TValue> using Case = PropertyTweenCase<GameObject, TValue>;

template <class TCase>
TweenCase::Ptr Start(std::shared_ptr<TCase> tween, float time, float delay, bool unscaledTime,
                     UpdateMethod updateMethod)
{
    tween->Configure(time, delay, unscaledTime, updateMethod);
    return tween->StartTween();
}

// Moves towards another object's current position.
class MoveToObjectCase final : public TweenCaseFunction<GameObject, glm::vec3>
{
public:
    MoveToObjectCase(Transform& transform, Transform& destination)
        : TweenCaseFunction(transform.GetGameObject(), transform.Position(), destination.Position()),
          destination(&destination.GetGameObject())
    {
    }
    void Invoke(float) override
    {
        Follow();
        if (GameObject* target = tweenObject.Get()) target->GetTransform().SetPosition(EasedValue());
    }
    void DefaultComplete() override
    {
        Follow();
        if (GameObject* target = tweenObject.Get()) target->GetTransform().SetPosition(resultValue);
    }
    using TweenCase::Configure;

private:
    // A destroyed destination leaves its last position as the end.
    void Follow()
    {
        if (GameObject* object = destination.Get()) resultValue = object->GetTransform().Position();
    }

    Platform::WeakRef<GameObject> destination;
};

class PushScaleCase final : public TweenCaseFunction<GameObject, glm::vec3>
{
public:
    PushScaleCase(Transform& transform, const glm::vec3& firstScale, const glm::vec3& secondScale,
                  float firstScaleTime, float secondScaleTime, Ease::Type firstScaleEasing,
                  Ease::Type secondScaleEasing)
        : TweenCaseFunction(transform.GetGameObject(), transform.LocalScale(), secondScale),
          firstScale(firstScale), firstScaleTime(firstScaleTime), secondScaleTime(secondScaleTime),
          firstScaleEasing(firstScaleEasing), secondScaleEasing(secondScaleEasing)
    {
    }
    void Invoke(float) override
    {
        GameObject* target = tweenObject.Get();
        if (!target) return;
        float elapsed = state * duration;
        glm::vec3 scale;
        if (elapsed <= firstScaleTime)
            scale = TweenMath::LerpUnclamped(
                startValue, firstScale, Ease::Interpolate(Ratio(elapsed, firstScaleTime), firstScaleEasing));
        else
            scale = TweenMath::LerpUnclamped(
                firstScale, resultValue,
                Ease::Interpolate(Ratio(elapsed - firstScaleTime, secondScaleTime), secondScaleEasing));
        target->GetTransform().SetLocalScale(scale);
    }
    void DefaultComplete() override
    {
        if (GameObject* target = tweenObject.Get()) target->GetTransform().SetLocalScale(resultValue);
    }
    using TweenCase::Configure;

private:
    static float Ratio(float part, float whole)
    {
        return whole > 0 ? std::clamp(part / whole, 0.0f, 1.0f) : 1.0f;
    }

    glm::vec3 firstScale;
    float firstScaleTime;
    float secondScaleTime;
    Ease::Type firstScaleEasing;
    Ease::Type secondScaleEasing;
};

class PingPongScaleCase final : public TweenCaseFunction<GameObject, glm::vec3>
{
public:
    PingPongScaleCase(Transform& transform, const glm::vec3& peakScale)
        : TweenCaseFunction(transform.GetGameObject(), transform.LocalScale(), peakScale)
    {
    }
    void Invoke(float) override
    {
        GameObject* target = tweenObject.Get();
        if (!target) return;
        float leg = state <= 0.5f ? state * 2.0f : 2.0f - state * 2.0f;
        target->GetTransform().SetLocalScale(
            TweenMath::LerpUnclamped(startValue, resultValue, Interpolate(leg)));
    }
    void DefaultComplete() override
    {
        if (GameObject* target = tweenObject.Get()) target->GetTransform().SetLocalScale(startValue);
    }
    using TweenCase::Configure;
};

class ShakeCase final : public TweenCaseFunction<GameObject, glm::vec3>
{
public:
    ShakeCase(Transform& transform, float magnitude)
        : TweenCaseFunction(transform.GetGameObject(), transform.LocalPosition(), transform.LocalPosition()),
          magnitude(magnitude)
    {
    }
    void Invoke(float) override
    {
        GameObject* target = tweenObject.Get();
        if (!target) return;
        float strength = magnitude * (1.0f - Interpolate(state));
        target->GetTransform().SetLocalPosition(startValue + InsideUnitSphere() * strength);
    }
    void DefaultComplete() override
    {
        if (GameObject* target = tweenObject.Get()) target->GetTransform().SetLocalPosition(startValue);
    }
    using TweenCase::Configure;

private:
    static glm::vec3 InsideUnitSphere()
    {
        for (;;)
        {
            glm::vec3 point(Platform::Random::Range(-1.0f, 1.0f), Platform::Random::Range(-1.0f, 1.0f),
                            Platform::Random::Range(-1.0f, 1.0f));
            if (glm::dot(point, point) <= 1.0f) return point;
        }
    }

    float magnitude;
};

void SetPosition(GameObject& object, const glm::vec3& value)
{
    object.GetTransform().SetPosition(value);
}
void SetLocalPosition(GameObject& object, const glm::vec3& value)
{
    object.GetTransform().SetLocalPosition(value);
}
void SetLocalScale(GameObject& object, const glm::vec3& value)
{
    object.GetTransform().SetLocalScale(value);
}

// One component of a vector property, written back through the property's setter.
template <glm::vec3 (Transform::*Get)() const, void (Transform::*Set)(const glm::vec3&), int Axis>
void SetAxis(GameObject& object, const float& value)
{
    Transform& transform = object.GetTransform();
    glm::vec3 vector = (transform.*Get)();
    vector[Axis] = value;
    (transform.*Set)(vector);
}

template <glm::vec3 (Transform::*Get)() const, void (Transform::*Set)(const glm::vec3&), int Axis>
TweenCase::Ptr AxisTween(Transform& transform, float result, float time, float delay, bool unscaledTime,
                         UpdateMethod updateMethod)
{
    return Case<float>::Start(transform.GetGameObject(), (transform.*Get)()[Axis], result,
                              SetAxis<Get, Set, Axis>, time, delay, unscaledTime, updateMethod);
}
} // namespace

TweenCase::Ptr TransformTweenCases::DOMove(Transform& transform, const glm::vec3& result, float time,
                                           float delay, bool unscaledTime, UpdateMethod updateMethod)
{
    return Case<glm::vec3>::Start(transform.GetGameObject(), transform.Position(), result, SetPosition, time,
                                  delay, unscaledTime, updateMethod);
}

TweenCase::Ptr TransformTweenCases::DOMove(Transform& transform, Transform& destination, float time,
                                           float delay, bool unscaledTime, UpdateMethod updateMethod)
{
    return Start(std::make_shared<MoveToObjectCase>(transform, destination), time, delay, unscaledTime,
                 updateMethod);
}

TweenCase::Ptr TransformTweenCases::DOMoveX(Transform& transform, float result, float time, float delay,
                                            bool unscaledTime, UpdateMethod updateMethod)
{
    return AxisTween<&Transform::Position, &Transform::SetPosition, 0>(transform, result, time, delay,
                                                                       unscaledTime, updateMethod);
}

TweenCase::Ptr TransformTweenCases::DOMoveY(Transform& transform, float result, float time, float delay,
                                            bool unscaledTime, UpdateMethod updateMethod)
{
    return AxisTween<&Transform::Position, &Transform::SetPosition, 1>(transform, result, time, delay,
                                                                       unscaledTime, updateMethod);
}

TweenCase::Ptr TransformTweenCases::DOMoveZ(Transform& transform, float result, float time, float delay,
                                            bool unscaledTime, UpdateMethod updateMethod)
{
    return AxisTween<&Transform::Position, &Transform::SetPosition, 2>(transform, result, time, delay,
                                                                       unscaledTime, updateMethod);
}

TweenCase::Ptr TransformTweenCases::DOMoveXZ(Transform& transform, const glm::vec2& result, float time,
                                             float delay, bool unscaledTime, UpdateMethod updateMethod)
{
    glm::vec3 position = transform.Position();
    return Case<glm::vec2>::Start(
        transform.GetGameObject(), glm::vec2(position.x, position.z), result,
        [](GameObject& object, const glm::vec2& value)
        {
            Transform& t = object.GetTransform();
            glm::vec3 p = t.Position();
            t.SetPosition({value.x, p.y, value.y});
        },
        time, delay, unscaledTime, updateMethod);
}

TweenCase::Ptr TransformTweenCases::DOLocalMove(Transform& transform, const glm::vec3& result, float time,
                                                float delay, bool unscaledTime, UpdateMethod updateMethod)
{
    return Case<glm::vec3>::Start(transform.GetGameObject(), transform.LocalPosition(), result,
                                  SetLocalPosition, time, delay, unscaledTime, updateMethod);
}

TweenCase::Ptr TransformTweenCases::DOLocalMoveX(Transform& transform, float result, float time, float delay,
                                                 bool unscaledTime, UpdateMethod updateMethod)
{
    return AxisTween<&Transform::LocalPosition, &Transform::SetLocalPosition, 0>(
        transform, result, time, delay, unscaledTime, updateMethod);
}

TweenCase::Ptr TransformTweenCases::DOLocalMoveY(Transform& transform, float result, float time, float delay,
                                                 bool unscaledTime, UpdateMethod updateMethod)
{
    return AxisTween<&Transform::LocalPosition, &Transform::SetLocalPosition, 1>(
        transform, result, time, delay, unscaledTime, updateMethod);
}

TweenCase::Ptr TransformTweenCases::DOLocalMoveZ(Transform& transform, float result, float time, float delay,
                                                 bool unscaledTime, UpdateMethod updateMethod)
{
    return AxisTween<&Transform::LocalPosition, &Transform::SetLocalPosition, 2>(
        transform, result, time, delay, unscaledTime, updateMethod);
}

TweenCase::Ptr TransformTweenCases::DORotate(Transform& transform, const glm::vec3& angles, float time,
                                             float delay, bool unscaledTime, UpdateMethod updateMethod)
{
    return Case<glm::vec3>::Start(
        transform.GetGameObject(), transform.EulerAngles(), angles,
        [](GameObject& object, const glm::vec3& value) { object.GetTransform().SetEulerAngles(value); }, time,
        delay, unscaledTime, updateMethod);
}

TweenCase::Ptr TransformTweenCases::DORotate(Transform& transform, const glm::quat& rotation, float time,
                                             float delay, bool unscaledTime, UpdateMethod updateMethod)
{
    return Case<glm::quat>::Start(
        transform.GetGameObject(), transform.Rotation(), rotation,
        [](GameObject& object, const glm::quat& value) { object.GetTransform().SetRotation(value); }, time,
        delay, unscaledTime, updateMethod);
}

TweenCase::Ptr TransformTweenCases::DOLocalRotate(Transform& transform, const glm::vec3& angles, float time,
                                                  float delay, bool unscaledTime, UpdateMethod updateMethod)
{
    return Case<glm::vec3>::Start(
        transform.GetGameObject(), transform.LocalEulerAngles(), angles,
        [](GameObject& object, const glm::vec3& value) { object.GetTransform().SetLocalEulerAngles(value); },
        time, delay, unscaledTime, updateMethod);
}

TweenCase::Ptr TransformTweenCases::DOLocalRotate(Transform& transform, const glm::quat& rotation, float time,
                                                  float delay, bool unscaledTime, UpdateMethod updateMethod)
{
    return Case<glm::quat>::Start(
        transform.GetGameObject(), transform.LocalRotation(), rotation,
        [](GameObject& object, const glm::quat& value) { object.GetTransform().SetLocalRotation(value); },
        time, delay, unscaledTime, updateMethod);
}

TweenCase::Ptr TransformTweenCases::DOScale(Transform& transform, const glm::vec3& result, float time,
                                            float delay, bool unscaledTime, UpdateMethod updateMethod)
{
    return Case<glm::vec3>::Start(transform.GetGameObject(), transform.LocalScale(), result, SetLocalScale,
                                  time, delay, unscaledTime, updateMethod);
}

TweenCase::Ptr TransformTweenCases::DOScale(Transform& transform, float result, float time, float delay,
                                            bool unscaledTime, UpdateMethod updateMethod)
{
    return DOScale(transform, glm::vec3(result), time, delay, unscaledTime, updateMethod);
}

TweenCase::Ptr TransformTweenCases::DOScaleX(Transform& transform, float result, float time, float delay,
                                             bool unscaledTime, UpdateMethod updateMethod)
{
    return AxisTween<&Transform::LocalScale, &Transform::SetLocalScale, 0>(transform, result, time, delay,
                                                                           unscaledTime, updateMethod);
}

TweenCase::Ptr TransformTweenCases::DOScaleY(Transform& transform, float result, float time, float delay,
                                             bool unscaledTime, UpdateMethod updateMethod)
{
    return AxisTween<&Transform::LocalScale, &Transform::SetLocalScale, 1>(transform, result, time, delay,
                                                                           unscaledTime, updateMethod);
}

TweenCase::Ptr TransformTweenCases::DOScaleZ(Transform& transform, float result, float time, float delay,
                                             bool unscaledTime, UpdateMethod updateMethod)
{
    return AxisTween<&Transform::LocalScale, &Transform::SetLocalScale, 2>(transform, result, time, delay,
                                                                           unscaledTime, updateMethod);
}

TweenCase::Ptr TransformTweenCases::DOPushScale(Transform& transform, const glm::vec3& firstScale,
                                                const glm::vec3& secondScale, float firstScaleTime,
                                                float secondScaleTime, Ease::Type firstScaleEasing,
                                                Ease::Type secondScaleEasing, float delay, bool unscaledTime,
                                                UpdateMethod tweenType)
{
    auto tween = std::make_shared<PushScaleCase>(transform, firstScale, secondScale, firstScaleTime,
                                                 secondScaleTime, firstScaleEasing, secondScaleEasing);
    return Start(std::move(tween), firstScaleTime + secondScaleTime, delay, unscaledTime, tweenType);
}

TweenCase::Ptr TransformTweenCases::DOPushScale(Transform& transform, float firstScale, float secondScale,
                                                float firstScaleTime, float secondScaleTime,
                                                Ease::Type firstScaleEasing, Ease::Type secondScaleEasing,
                                                float delay, bool unscaledTime, UpdateMethod tweenType)
{
    return DOPushScale(transform, glm::vec3(firstScale), glm::vec3(secondScale), firstScaleTime,
                       secondScaleTime, firstScaleEasing, secondScaleEasing, delay, unscaledTime, tweenType);
}

TweenCase::Ptr TransformTweenCases::DOPingPongScale(Transform& transform, const glm::vec3& peakScale,
                                                    float time, float delay, bool unscaledTime,
                                                    UpdateMethod updateMethod)
{
    return Start(std::make_shared<PingPongScaleCase>(transform, peakScale), time, delay, unscaledTime,
                 updateMethod);
}

TweenCase::Ptr TransformTweenCases::DOPingPongScale(Transform& transform, float peakScale, float time,
                                                    float delay, bool unscaledTime, UpdateMethod updateMethod)
{
    return DOPingPongScale(transform, glm::vec3(peakScale), time, delay, unscaledTime, updateMethod);
}

TweenCase::Ptr TransformTweenCases::DOShake(Transform& transform, float magnitude, float time, float delay,
                                            bool unscaledTime, UpdateMethod updateMethod)
{
    return Start(std::make_shared<ShakeCase>(transform, magnitude), time, delay, unscaledTime, updateMethod);
}

} // namespace Orchardine
