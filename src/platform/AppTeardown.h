#pragma once

class QObject;

// Objects that must go while the application object still exists. A network
// access manager owned by a run-long service keeps a thread that delivers
// events through the application; deleting it after the application (as a
// plain child of it would be) can crash the process on its way out.
class AppTeardown
{
public:
    static void deleteBeforeApplication(QObject *object);
};
