// Every larger GUI part keeps its contents in a Data record and its view state
// in a State record, and is built in four fixed steps. Components never push
// data to one another: a controller that hears an action reads the firing
// component's data with DataTransmitter::getData and hands it, or what it
// derives from it, to another component with DataReceiver::setData.
#pragma once

template <class Data, class State>
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // Runs initControllers, initElements, initConnections and postInit in this
    // order, through the owner's overrides, then marks the component
    // initialised. The owner calls it once its own members are built (at the
    // end of its constructor, or in its factory function); later calls do
    // nothing, so no child window or connection is made twice.
    void init()
    {
        if (initialised)
            return;
        initControllers();
        initElements();
        initConnections();
        postInit();
        initialised = true;
    }

    bool isInitialised() const { return initialised; }

protected:
    // Creates the component's controller objects.
    virtual void initControllers() = 0;
    // Creates its child windows and sizers.
    virtual void initElements() = 0;
    // Binds toolkit events, connects controllers to action signals, registers
    // with registries, observers and the global event catchers.
    virtual void initConnections() = 0;
    // Work that needs the finished window.
    virtual void postInit() {}

    State state{};
    Data data{};

private:
    bool initialised = false;
};

// A component whose data other parts read.
template <class Data, class State>
class DataTransmitter : public virtual Component<Data, State> {
public:
    // A copy of the data: a caller never holds a reference into the component.
    virtual Data getData() const { return this->data; }
    ~DataTransmitter() override = default;
};

// A component that takes data from outside.
template <class Data, class State>
class DataReceiver : public virtual Component<Data, State> {
public:
    // Keeps its own copy of newData (typically only when it differs from what
    // it holds) and refreshes itself.
    virtual void setData(const Data& newData) = 0;
    ~DataReceiver() override = default;
};

// Both: the two bases share the one virtual Component, so a transceiver holds
// one Data and one State.
template <class Data, class State>
class DataTransceiver : public DataReceiver<Data, State>, public DataTransmitter<Data, State> {
};
