#pragma once

class Driver;

// The driver's own back end: answer (answers and faults per path), requests
// (what the app sent, secrets masked), match (a masked field against a value).
class NetworkCommands
{
public:
    static void registerAll(Driver &driver);
};
