' Reads the recording of a vibration test. All numbers in it are big endian.
'
'   header     4 characters "VREC", 24 characters test name, eR64 samples per second, eU16 number of inputs
'   an input   16 characters name, 8 characters unit, eR64 factor, eR64 offset
'   a record   an eI16 count of the converter for each input, then an eByte whose lowest bit is the trigger
'
'     scripts/run.sh examples/recording/recording.vbs examples/recording/recording.rec

Option Explicit

Sub ReadStore(File)
    File.Formatter.ByteOrder = eBigEndian
    If File.GetCharacters(4) <> "VREC" Then
        RaiseError "This is no vibration recording."
    End If

    Dim group, rate, inputs, block, channel, i
    Set group = Root.ChannelGroups.Add(Trim(File.GetCharacters(24)))
    rate = File.GetNextBinaryValue(eR64)
    inputs = CLng(File.GetNextBinaryValue(eU16))
    If File.Position + 40 * inputs > File.Size Then
        RaiseError "The recording ends within its header."
    End If
    group.Properties.Add "SampleRate", rate

    ' The script only describes the records. Their values stay in the file until the host asks for them.
    Set block = File.GetBinaryBlock()
    For i = 1 To inputs
        Set channel = block.Channels.Add(Trim(File.GetCharacters(16)), eI16)
        channel.Properties.Add "unit_string", Trim(File.GetCharacters(8))
        channel.Factor = File.GetNextBinaryValue(eR64)
        channel.Offset = File.GetNextBinaryValue(eR64)
    Next
    Set channel = block.Channels.Add("Trigger", eByte)
    channel.Formatter.BitMask = "0x01"

    ' The records begin behind the last input's description, and run to the end of the file.
    block.Position = File.Position

    Dim axis
    Set axis = group.Channels.AddImplicitChannel("Time", 0, 1 / rate, channel.Size, eR64)
    axis.Properties.Add "unit_string", "s"
    For Each channel In block.Channels
        group.Channels.AddDirectAccessChannel channel
    Next
End Sub
