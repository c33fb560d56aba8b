// The interface of the desktop plug-in that the server-management
// application installs in its shared-files folder ("CommonFiles" of its
// machine settings). The plug-in library exports
//   void* GetLogContext(const char* name, int level);
//   qvplugin::IPlugin* GetTolvaPlugin_1(void* context);
// and the adapter loads it only by its absolute path in that folder.
// Texts cross as UTF-8.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qvplugin {

typedef std::vector<std::string> TextList;

class IConnection {
 public:
  virtual ~IConnection() = default;
};

class IValueSource {
 public:
  virtual ~IValueSource() = default;
  virtual void GetValues(TextList& names, TextList& values) = 0;
  virtual void GetValuesForKey(const std::string& key, std::map<std::string, std::string>& out) = 0;
};

// Job actions; 0 when the plug-in carried the action out.
class IJobActionService {
 public:
  virtual ~IJobActionService() = default;
  virtual int PerformFirst(const TextList& jobs, int32_t number, bool flag) = 0;
  virtual int PerformSecond(const TextList& jobs, int32_t number, bool flag) = 0;
};

class INumberSource {
 public:
  virtual ~INumberSource() = default;
  virtual int32_t GetNumber(const std::string& key) = 0;
};

class IKeyedValueSource {
 public:
  virtual ~IKeyedValueSource() = default;
  virtual void GetValues(const TextList& keys, TextList& names, TextList& values) = 0;
};

class IPlugin {
 public:
  virtual std::shared_ptr<IConnection> Connect(const std::string& first, const std::string& second,
                                               const std::string& server) = 0;
  virtual std::shared_ptr<IValueSource> ValueSource(const std::shared_ptr<IConnection>& c) = 0;
  virtual std::shared_ptr<IJobActionService> JobActions(const std::shared_ptr<IConnection>& c) = 0;
  virtual std::shared_ptr<INumberSource> NumberSource(const std::shared_ptr<IConnection>& c) = 0;
  virtual std::shared_ptr<IKeyedValueSource> KeyedValueSource(
      const std::shared_ptr<IConnection>& c) = 0;
  // Ends the plug-in object.
  virtual void Release() = 0;

 protected:
  virtual ~IPlugin() = default;
};

typedef void* (*GetLogContextFunction)(const char* name, int level);
typedef IPlugin* (*GetPluginFunction)(void* context);

// The plug-in's file name.
inline const char* PluginFileName() { return "TolvaPlugin.so"; }

}  // namespace qvplugin
