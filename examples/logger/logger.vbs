' Reads the export of a climate logger: a header of "key;value" lines, an empty line, a line of names, a line
' of units, and then one line for each measurement, which begins with its time.
'
'     scripts/run.sh examples/logger/logger.vbs examples/logger/logger.csv

Option Explicit

Sub ReadStore(File)
    With File.Formatter
        .LineFeeds = vbCrLf
        .Delimiters = ";"
        .DecimalPoint = ","
        .CommentSign = "#"
        .NoValueSign = "---"
        .TimeFormat = "DD.MM.YYYY hh:mm:ss"
    End With

    If File.GetNextLine() <> "Climate logger export" Then
        RaiseError "This is no export of a climate logger."
    End If
    ReadHeader File
    ReadColumns File, Root.ChannelGroups.Add("Measurements")
End Sub

' Each header line becomes a property of the root. An empty line has no first value.
Sub ReadHeader(File)
    Dim key
    key = File.GetNextStringValue(eString)
    Do Until IsEmpty(key)
        Root.Properties.Add key, File.GetNextStringValue(HeaderType(key))
        File.SkipLine
        key = File.GetNextStringValue(eString)
    Loop
    File.SkipLine
End Sub

Function HeaderType(key)
    Select Case key
        Case "Started"
            HeaderType = eTime
        Case "Interval"
            HeaderType = eR64
        Case Else
            HeaderType = eString
    End Select
End Function

' The script only describes the columns. Their values stay in the file until the host asks for them.
Sub ReadColumns(File, group)
    Dim names, units, block, channel, i
    names = Split(File.GetNextLine(), ";")
    units = Split(File.GetNextLine(), ";")

    ' A block starts where the file stands.
    Set block = File.GetStringBlock()
    For i = 0 To UBound(names)
        Set channel = block.Channels.Add(names(i), ColumnType(names(i)))
        If units(i) <> "" Then
            channel.Properties.Add "unit_string", units(i)
        End If
        group.Channels.AddDirectAccessChannel channel
    Next
End Sub

Function ColumnType(name)
    Select Case name
        Case "Time"
            ColumnType = eTime
        Case "Event"
            ColumnType = eString
        Case Else
            ColumnType = eR64
    End Select
End Function
