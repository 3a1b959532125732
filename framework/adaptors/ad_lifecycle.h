#pragma once

// The ad networks' share of going to the background and coming back.

class AdImobileCommon {
public:
    static void pause();
    static void resume();
};

// The adcrops background task runs while the app is in the background.
class AdAdcropsTaskControll {
public:
    static void startTask();
    static void stopTask();
};

class NendModule {
public:
    static void pause();
    static void resume();
};
