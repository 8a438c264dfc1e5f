#pragma once

#include "model/parameter_object_io.h"
#include "zk/xml/xml_output.h"
#include "zk/xml/xml_tree_node.h"

namespace zkx {

// The "parameterlist" element of the document files:
//   <parameterlist>
//    <parameter id="#00020101">
//     <property-map><property key="value" type="double" value="1.5"/></property-map>
//    </parameter>
//   </parameterlist>
// Names are matched without regard to case when reading. A "parameter" may
// also carry "type" and "value" attributes, which give its "value" before
// the property map is read; the writer never writes them.

// Starts one "parameter" element in the list and writes into it; End ends it.
class ParameterObjectXMLWriter : public ParameterObjectWriter {
public:
    explicit ParameterObjectXMLWriter(zk::XmlOutput& out);

    bool IsValid() const override { return true; }
    bool WriteId(std::wstring_view idText) override;
    // Always one "property-map", empty for an object without properties.
    bool WriteProperties(const zk::PropertyMap& properties) override;
    bool End() override;

private:
    zk::XmlOutput& out_;
};

class ParameterObjectXMLReader : public ParameterObjectReader {
public:
    void SetElement(const zk::XmlTreeNode& element) { element_ = element; }

    bool IsValid() const override { return true; }
    bool ReadId(std::wstring& idText) override;
    bool ReadValue(std::wstring& valueText) override;
    bool ReadType(std::wstring& kindName) override;
    bool ReadProperties(zk::PropertyMap& properties) override;
    bool End() override { return true; }

private:
    zk::XmlTreeNode element_;
};

// Writes the "parameterlist" element between Begin and End.
class ParameterObjectVectorXMLWriter : public ParameterObjectVectorWriter {
public:
    explicit ParameterObjectVectorXMLWriter(zk::XmlOutput& out) : out_(out) {}

    bool Begin() override;
    std::unique_ptr<ParameterObjectWriter> CreateObjectWriter() override;
    bool End() override;

private:
    zk::XmlOutput& out_;
};

// Reads the node's first "parameterlist" child.
class ParameterObjectVectorXMLReader : public ParameterObjectVectorReader {
public:
    explicit ParameterObjectVectorXMLReader(const zk::XmlTreeNode& node);

    bool Begin() override;
    ParameterObjectReader* NextObjectReader() override;

private:
    zk::XmlTreeNode list_;
    ParameterObjectXMLReader reader_;
    int position_ = 0;
};

// Appends a "parameterlist" to the node, also for an empty vector, holding
// the listed objects (all for no list) in vector order. Reports nothing:
// callers word their own messages.
// False for an empty node, which can take no list.
bool WriteParameterList(zk::XmlTreeNode& node, const ParameterObjectVector& vector,
                        const std::vector<NativeID>* ids = nullptr);
// The same list written where the output stands.
bool WriteParameterList(zk::XmlOutput& out, const ParameterObjectVector& vector,
                        const std::vector<NativeID>* ids = nullptr);
// Reads the node's first "parameterlist" into the vector; the status, when
// asked for, says what failed and where.
bool ReadParameterList(const zk::XmlTreeNode& node, ParameterObjectVector& vector,
                       ParameterListReadStatus* status = nullptr);

} // namespace zkx
