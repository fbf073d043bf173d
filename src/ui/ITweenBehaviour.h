#pragma once

// A screen's show and hide motion.
class ITweenBehaviour {
public:
    virtual ~ITweenBehaviour() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void CallBack_Show() = 0;
    virtual void CallBack_Hide() = 0;
};
